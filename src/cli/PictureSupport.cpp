// The picture module: Qt's raster canvas, and PNG, SVG and PDF files of it
// and of Qt Charts plots.
#include "PictureSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHashSeed>
#include <QLibraryInfo>
#include <QString>

#include <cstdio>

#include "Canvas.h"
#include "CanvasVectors.h"
#include "ChartPicture.h"
#include "OffscreenGui.h"
#include "PagedDocument.h"
#include "VectorPicture.h"

namespace {

class TQtPictureSupport : public TPictureSupport {
  public:
    std::unique_ptr<TCanvasBase> NewWindowCanvas(const TJunctionKind &kind) override {
        EnsureOffscreenGui();
        auto canvas =
            std::make_unique<TCanvas>(kind.Layout.ClientWidth, kind.Layout.ClientHeight, kind.Layout.Color);
        // The log is what an SVG or PDF file replays as vectors.
        canvas->EnableLog();
        return canvas;
    }

    std::string EncodeCanvas(const TCanvasBase &canvas, TPictureFormat format) override {
        const auto *raster = dynamic_cast<const TCanvas *>(&canvas);
        if (!raster || !raster->HasRaster()) return {};
        const QImage &image = raster->Image();
        if (format == TPictureFormat::Png)
            return EncodePicture(image.size(), format, QString(),
                                 [&](QPainter &painter) { painter.drawImage(0, 0, image); });
        return EncodePicture(image.size(), format, QString(),
                             [&](QPainter &painter) { PaintCanvasVectors(*raster, painter); });
    }

    std::string EncodePanels(const std::string &title, const std::vector<physics::TChartPanel> &panels,
                             TPictureFormat format) override {
        return ::EncodePanels(title, panels, format);
    }

    std::string EncodeDocument(const std::string &title, const std::vector<TDocumentPart> &parts) override {
        EnsureOffscreenGui();
        return EncodeDocumentPdf(title, parts);
    }
};

// Qt aborts the process when it cannot start its platform; the module says
// so in time instead.
bool OffscreenPlatformAvailable(std::string &reason) {
    if (QCoreApplication::instance()) return true;
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqoffscreen.so");
    if (QFileInfo::exists(plugin)) return true;
    reason = "Qt's offscreen platform plugin " + plugin.toStdString() +
             " is not installed (Debian package qt6-qpa-plugins)";
    return false;
}

TPictureSupport *Start(char *reason, std::size_t size) {
    std::string why;
    if (!OffscreenPlatformAvailable(why)) {
        std::snprintf(reason, size, "%s", why.c_str());
        return nullptr;
    }
    // A PDF lists its fonts in the order of Qt's hash tables, which a random
    // seed per process would change from run to run: the same picture is to
    // be the same bytes. Hash tables keep the seed they were made with.
    QHashSeed::setDeterministicGlobalSeed();
    static TQtPictureSupport support;
    return &support;
}

} // namespace

// The module's only exported symbol (the version script in CMakeLists.txt
// hides everything else, the static libraries it links included).
extern "C" __attribute__((visibility("default"))) const TPictureModuleEntry *DiodelabPictureModule() {
    static const TPictureModuleEntry entry{PictureInterfaceVersion, PictureBuildId, Start};
    return &entry;
}
