// The tool loads no library from the folder it is started in.
#include <gtest/gtest.h>

#include <string>

#include "Shell.h"

namespace {

TEST(PlantedLibrary, InTheWorkingFolderIsNotLoaded) {
    // The plant is real: a program that searches the folder loads it.
    const TShellResult searched =
        Shell("cd " PLANTED_LIBRARY_FOLDER " && LD_LIBRARY_PATH=. " CLI_EXECUTABLE " pn --json");
    ASSERT_NE(searched.Status, 0) << "the planted library is not a threat; the test shows nothing";

    const TShellResult result = Shell("cd " PLANTED_LIBRARY_FOLDER " && " CLI_EXECUTABLE " pn --json");
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err.find("planted"), std::string::npos) << result.Err;
    EXPECT_NE(result.Out.find("\"capacitance_pF\": \"28.9141201777669\""), std::string::npos) << result.Out;
    // Nor when a picture loads Qt.
    TTempFolder folder;
    const TShellResult picture =
        Shell("cd " PLANTED_LIBRARY_FOLDER " && " CLI_EXECUTABLE " pn --png " + (folder / "band.png"));
    EXPECT_EQ(picture.Status, 0) << picture.Err;
}

} // namespace
