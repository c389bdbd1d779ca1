// Pictures for the command-line tool: the band diagram as a PNG and the plots
// of a sweep. They need Qt, which takes tens of milliseconds to load, so they
// live in a module of their own that the tool loads only when a picture is
// asked for; a plain Run or sweep starts without Qt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CanvasBase.h"
#include "Charts.h"
#include "Junctions.h"
#include "Sweep.h"

class TPictureSupport {
  public:
    virtual ~TPictureSupport() = default;
    // The drawing surface of the kind's window: its client size and colour.
    virtual std::unique_ptr<TCanvasBase> NewWindowCanvas(const TJunctionKind &kind) = 0;
    // Saves a surface made by NewWindowCanvas as a PNG; false when it cannot.
    virtual bool SavePng(const TCanvasBase &canvas, const std::string &file) = 0;
    // C–V and 1/C²–V plots of a sweep, SVG for a name ending in .svg, PNG
    // otherwise; false when the file cannot be written.
    virtual bool WritePlot(const std::string &file, const std::string &title,
                           const std::vector<TPlotPoint> &points) = 0;
    // Panels side by side (two to a row) under `title`, SVG or PNG as above;
    // false when the file cannot be written.
    virtual bool WritePanels(const std::string &file, const std::string &title,
                             const std::vector<physics::TChartPanel> &panels) = 0;
};

// The name of the module's entry point, a function `TPictureSupport* ()`.
inline constexpr const char *PictureSupportEntry = "DiodelabPictureSupport";
