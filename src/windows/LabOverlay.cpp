#include "LabOverlay.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include "DataReadText.h"
#include "Dispatch.h"
#include "LabChartView.h"
#include "LabWindow.h"
#include "NumberFormat.h"
#include "PhysicalConstants.h"

using measure::TQuantity;

namespace {

struct TOverlayTextRow {
    TOverlayText Id;
    const char *Japanese, *English;
};
constexpr TOverlayTextRow OverlayTexts[] = {
    {TOverlayText::Overlay, "測定データを重ねる(&M)…", "Overlay &measured data…"},
    {TOverlayText::Remove, "測定データを消す", "Remove measured data"},
    {TOverlayText::DialogTitle, "測定データを重ねる", "Overlay measured data"},
    {TOverlayText::Filter, "測定データ (*.csv *.txt *.dat *.tsv);;すべてのファイル (*)",
     "Measured data (*.csv *.txt *.dat *.tsv);;All files (*)"},
    {TOverlayText::Loaded, "測定データ %1 を重ねました（%2 点、モデルとの %3 の二乗平均平方根偏差 %4）",
     "Measured data %1 overlaid (%2 points; rms deviation of %3 from the model: %4)"},
    {TOverlayText::Removed, "測定データを消しました", "Measured data removed"},
    {TOverlayText::CannotRead, "測定データを読めません: %1", "Cannot read the measured data: %1"},
    {TOverlayText::Measured, "測定値", "measured"},
};

// How the lab chooses a column: by the header's names only.
QString ColumnChoice(TLabLanguage language) {
    return language == TLabLanguage::Japanese ? QStringLiteral("見出し行の列名")
                                              : QStringLiteral("a header row naming the columns");
}

measure::TDataTable ReadAs(const QString &path, TQuantity quantity) {
    measure::TReadRequest request;
    request.Quantities = {TQuantity::Voltage, quantity};
    request.DefaultUnits = {"V", quantity == TQuantity::Capacitance ? "pF" : "A"};
    return measure::ReadDataFile(QFile::encodeName(path).toStdString(), request);
}

} // namespace

QString OverlayText(TOverlayText id, TLabLanguage language) {
    for (const TOverlayTextRow &row : OverlayTexts)
        if (row.Id == id)
            return QString::fromUtf8(language == TLabLanguage::Japanese ? row.Japanese : row.English);
    return {};
}

measure::TMeasuredCurve ReadOverlayTable(const QString &path, TQuantity preferred, double areaMm2) {
    const TQuantity other = preferred == TQuantity::Current ? TQuantity::Capacitance : TQuantity::Current;
    const double areaCm2 = areaMm2 * physics::SquareMillimetreInCm2;
    try {
        return measure::MeasuredCurve(ReadAs(path, preferred), preferred, areaCm2);
    } catch (const measure::EReadError &error) {
        // A header that names the other quantity's column: read that instead.
        const auto kind = error.Error.Kind;
        if (kind != measure::TReadErrorKind::NoColumn && kind != measure::TReadErrorKind::WrongUnit) throw;
        try {
            return measure::MeasuredCurve(ReadAs(path, other), other, areaCm2);
        } catch (const measure::EReadError &) {
            throw error;
        }
    }
}

void TLabWindow::AddOverlayActions(QMenu *file) {
    auto add = [&](TOverlayText caption, const char *name, auto handler) {
        QAction *action = file->addAction(QString());
        action->setObjectName(QString::fromUtf8(name));
        connect(action, &QAction::triggered, this, Guarded(handler));
        extraActions_.push_back(
            {action, [caption](TLabLanguage language) { return OverlayText(caption, language); }});
        return action;
    };
    add(TOverlayText::Overlay, "overlayMeasurement", [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, OverlayText(TOverlayText::DialogTitle, language_), QString(),
                                         OverlayText(TOverlayText::Filter, language_));
        if (!path.isEmpty()) OverlayMeasurement(path);
    });
    removeOverlayAction_ = add(TOverlayText::Remove, "removeMeasurement", [this] { RemoveMeasurement(); });
    removeOverlayAction_->setEnabled(false);
}

bool TLabWindow::OverlayMeasurement(const QString &path) {
    const TQuantity preferred =
        plots_->CurrentPlot() == TLabPlot::Iv ? TQuantity::Current : TQuantity::Capacitance;
    const double area = snapshot_ ? snapshot_->Model.Inputs.AreaMm2 : physics::TJunctionInputs().AreaMm2;
    measure::TMeasuredCurve curve;
    try {
        curve = ReadOverlayTable(path, preferred, area);
    } catch (const measure::EReadError &error) {
        const std::string reason = ReadErrorText(error.Error, QFileInfo(path).fileName().toStdString(),
                                                 language_, ColumnChoice(language_).toStdString());
        ShowStatus(OverlayText(TOverlayText::CannotRead, language_).arg(QString::fromStdString(reason)),
                   true);
        return false;
    }
    measured_ = curve;
    plots_->SetMeasured(measured_, OverlayText(TOverlayText::Measured, language_));
    plots_->SetCurrentPlot(curve.Quantity == TQuantity::Current ? TLabPlot::Iv : TLabPlot::Cv);
    removeOverlayAction_->setEnabled(true);
    const bool current = curve.Quantity == TQuantity::Current;
    const measure::TModelDeviation deviation =
        snapshot_ ? measure::ModelDeviation(curve, snapshot_->Model) : measure::TModelDeviation{};
    ShowStatus(OverlayText(TOverlayText::Loaded, language_)
                   .arg(QFileInfo(path).fileName())
                   .arg(curve.Voltage.size())
                   .arg(current ? QStringLiteral("ln |I|") : QStringLiteral("ln C"))
                   .arg(deviation.Compared > 0
                            ? QString::fromStdString(physics::FormatSignificant(deviation.RmsLogDeviation, 3))
                            : QStringLiteral("—")),
               false);
    return true;
}

void TLabWindow::RemoveMeasurement() {
    measured_.reset();
    plots_->SetMeasured(measured_, QString());
    removeOverlayAction_->setEnabled(false);
    ShowStatus(OverlayText(TOverlayText::Removed, language_), false);
}

void TLabPlots::SetMeasured(const std::optional<measure::TMeasuredCurve> &curve, const QString &name) {
    if (measuredSeries_.empty()) {
        TSeriesStyle style;
        style.Color = QColor(0xd9, 0x5f, 0x02);
        style.Points = true;
        for (TLabChartView *panel : {cv_, inverseCv_, ivLinear_, ivLog_})
            measuredSeries_.push_back({panel, panel->AddSeries(style)});
    }
    // The points as the command line's --data draws them: C in pF and 1/C², or I and |I|.
    std::vector<physics::TChartPanel> cv(2), iv(2);
    if (curve) measure::AddMeasuredSeries(curve->Quantity == TQuantity::Current ? iv : cv, *curve, language_);
    const std::vector<physics::TChartPanel> *sources[] = {&cv, &cv, &iv, &iv};
    for (std::size_t i = 0; i < measuredSeries_.size(); ++i) {
        const auto &[panel, series] = measuredSeries_[i];
        const std::vector<physics::TChartPanel> &source = *sources[i];
        QList<QPointF> points;
        if (!source[i % 2].Series.empty())
            for (const auto &[x, y] : source[i % 2].Series.front().Points)
                if (y) points.push_back({x, *y});
        panel->SetPoints(series, points);
        panel->SetSeriesName(series, name);
        panel->SetSeriesShown(series, !points.isEmpty());
        panel->Fit(false);
    }
}
