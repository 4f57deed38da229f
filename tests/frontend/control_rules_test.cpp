/*
 * Checks the rules that enable the window's controls and choose the file-dialog filter for each
 * input and output kind, and checks that the filter list is indexed by the FileFilter value.
 */
#include "frontend/control_rules.h"

#include <gtest/gtest.h>

namespace didodadud {
namespace control_rules_test {

TEST(ControlRules, GoNeedsBothFileNames) {
    EXPECT_TRUE(goEnabled("a.pov", "a.sqz"));
    EXPECT_FALSE(goEnabled("", "a.sqz"));
    EXPECT_FALSE(goEnabled("a.pov", ""));
    EXPECT_FALSE(goEnabled("", ""));
    EXPECT_TRUE(goEnabled(" ", " ")); // any text counts; the run reports what it cannot open
}

TEST(ControlRules, ExtraCompressionOnlyForSqzOutput) {
    EXPECT_TRUE(extraCompressionEnabled(OutputKind::Sqz));
    EXPECT_FALSE(extraCompressionEnabled(OutputKind::PovRay));
    EXPECT_FALSE(extraCompressionEnabled(OutputKind::Mesh2));
}

// Bicubic patches are the only input kind for which smoothing is refused.
TEST(ControlRules, SmoothingForEveryInputButPatches) {
    EXPECT_TRUE(smoothEnabled(InputKind::TriangleMeshes));
    EXPECT_FALSE(smoothEnabled(InputKind::BicubicPatches));
    EXPECT_TRUE(smoothEnabled(InputKind::Sqz));
}

TEST(ControlRules, DialogsShowTheFilesOfTheChosenKind) {
    EXPECT_EQ(inputDialogFilter(InputKind::TriangleMeshes), FileFilter::PovRay);
    EXPECT_EQ(inputDialogFilter(InputKind::BicubicPatches), FileFilter::PovRay);
    EXPECT_EQ(inputDialogFilter(InputKind::Sqz), FileFilter::Sqz);
    EXPECT_EQ(outputDialogFilter(OutputKind::Sqz), FileFilter::Sqz);
    EXPECT_EQ(outputDialogFilter(OutputKind::PovRay), FileFilter::PovRay);
    EXPECT_EQ(outputDialogFilter(OutputKind::Mesh2), FileFilter::PovRay);
}

TEST(ControlRules, FiltersAreNumberedInTheirOrder) {
    // FileFilter values start at 1, so each value is one more than its index in fileFilters.
    EXPECT_EQ(fileFilters[static_cast<int>(FileFilter::PovRay) - 1], "POV-Ray Files (*.pov *.inc)");
    EXPECT_EQ(fileFilters[static_cast<int>(FileFilter::Sqz) - 1], "SQZ Files (*.sqz)");
    EXPECT_EQ(fileFilters[static_cast<int>(FileFilter::All) - 1], "All Files (*)");
    EXPECT_EQ(fileFilters[static_cast<int>(FileFilter::Mesh) - 1], "Mesh files (*.obj *.stl *.ply *.off *.gltf *.glb)");
    // Input dialogs offer four filters and output dialogs offer three.
    EXPECT_EQ(inputDialogFilters.size(), 4u);
    EXPECT_EQ(outputDialogFilters.size(), 3u);
}

} // namespace
} // namespace didodadud
