// The picture module: Qt's raster canvas, PNG files and Qt Charts plots.
#include "PictureSupport.h"

#include <QString>

#include "Canvas.h"
#include "OffscreenGui.h"
#include "PanelPlot.h"
#include "Plot.h"

namespace {

class TQtPictureSupport : public TPictureSupport {
  public:
    std::unique_ptr<TCanvasBase> NewWindowCanvas(const TJunctionKind &kind) override {
        EnsureOffscreenGui();
        return std::make_unique<TCanvas>(kind.ClientWidth, kind.ClientHeight, kind.WindowColor);
    }

    bool SavePng(const TCanvasBase &canvas, const std::string &file) override {
        const auto *raster = dynamic_cast<const TCanvas *>(&canvas);
        return raster && raster->HasRaster() && raster->Image().save(QString::fromStdString(file), "PNG");
    }

    bool WritePlot(const std::string &file, const std::string &title,
                   const std::vector<TPlotPoint> &points) override {
        return ::WritePlot(file, title, points);
    }

    bool WritePanels(const std::string &file, const std::string &title,
                     const std::vector<physics::TChartPanel> &panels) override {
        return ::WritePanels(file, title, panels);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) TPictureSupport *DiodelabPictureSupport() {
    static TQtPictureSupport support;
    return &support;
}
