// Pictures for the command-line tool: the band diagram and the plots of a
// sweep. They need Qt, which takes tens of milliseconds to load, so they live
// in a module of their own that the tool loads only when a picture is asked
// for; a plain Run or sweep starts without Qt. The module only draws and
// encodes; the tool writes the files (WriteFileAtomically).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CanvasBase.h"
#include "Charts.h"
#include "Junctions.h"
#include "PagedDocument.h"
#include "PictureFormat.h"
#include "Sweep.h"

class TPictureSupport {
  public:
    virtual ~TPictureSupport() = default;
    // The drawing surface of the kind's window: its client size and colour.
    virtual std::unique_ptr<TCanvasBase> NewWindowCanvas(const TJunctionKind &kind) = 0;
    // The pixels of a surface made by NewWindowCanvas as a file's bytes;
    // empty when it cannot be encoded.
    virtual std::string EncodeCanvas(const TCanvasBase &canvas, TPictureFormat format) = 0;
    // Panels two to a row under `title` as a file's bytes; empty when they
    // cannot be encoded.
    virtual std::string EncodePanels(const std::string &title,
                                     const std::vector<physics::TChartPanel> &panels,
                                     TPictureFormat format) = 0;
    // The parts as one A4 PDF under `title`, typeset with the Japanese font
    // and embedding it: each part from a new page, its header on top of each
    // of its pages and "n / N" at the foot; the same bytes for the same
    // parts (no creation date, no random document id). Empty when it cannot
    // be encoded.
    virtual std::string EncodeDocument(const std::string &title, const std::vector<TDocumentPart> &parts) = 0;
};

// What the module's one exported function gives. Its first two members are
// plain C so that the tool can read them from a module of any build before it
// trusts anything else: the module is used only when both match its own.
struct TPictureModuleEntry {
    std::uint32_t InterfaceVersion; // PictureInterfaceVersion of the module's build
    const char *BuildId;            // PictureBuildId of the module's build
    // Starts the module's Qt machinery and gives its support, or nullptr with
    // the reason written into `reason` (at most `size` bytes, NUL included).
    TPictureSupport *(*Start)(char *reason, std::size_t size);
};

// The module's exported function, `const TPictureModuleEntry *()`.
inline constexpr const char *PictureModuleEntryName = "DiodelabPictureModule";
// Raised whenever TPictureModuleEntry or TPictureSupport changes.
inline constexpr std::uint32_t PictureInterfaceVersion = 5;
// The version, compiler and build type of this build, and a digest of the
// headers that the module and the tool share: a module of another build has
// another id.
inline constexpr const char *PictureBuildId = DIODELAB_PICTURE_BUILD_ID;
