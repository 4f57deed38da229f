/*
 * Feeds MTL text straight to readMaterialLibrary and checks the materials it returns and the
 * messages it raises. It also checks how mapFileName reduces a map statement's words to a file
 * name.
 */
#include "meshfile/material_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace material_library_test {

using testing::CapturedMessages;

TEST(MaterialLibrary, ReadsColourOpacityHighlightAndImage) {
    CapturedMessages messages;
    // The Kd before any newmtl belongs to no material and is dropped without a message, a CR
    // before LF is stripped, and a name keeps its inner space. Grey's single Kd value fills all
    // three channels, and its Tr 0.25 becomes opacity 0.75. The illum statement passes without a
    // message.
    const auto materials = readMaterialLibrary("# made by hand\r\nKd 9 9 9\nnewmtl Body paint\r\nKd 1 0.5 0.25\n"
                                               "Ks 0.3 0.6 0.9\nNs 40\nd 0.75\nillum 2\n"
                                               "newmtl grey\nKd 0.5\nTr 0.25\n"
                                               "newmtl Wall\nmap_Kd -s 1 1 1 -clamp on .\\textures\\wal 67.jpg\n",
                                               "m.mtl");
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0].name, "Body paint");
    EXPECT_EQ(materials[0].colour, (Colour{1, 0.5, 0.25}));
    // Ks 0.3 0.6 0.9 gives 0.6, which is both the mean and the middle of the three values.
    EXPECT_DOUBLE_EQ(materials[0].highlight, 0.6);
    EXPECT_EQ(materials[0].highlightSize, 40);
    EXPECT_EQ(materials[0].opacity, 0.75);
    EXPECT_EQ(materials[1].colour, (Colour{0.5, 0.5, 0.5}));
    EXPECT_EQ(materials[1].opacity, 0.75);
    EXPECT_EQ(materials[2].image, "textures/wal 67.jpg");
    EXPECT_TRUE(messages.lines.empty());
}

TEST(MaterialLibrary, StatementsWithoutNumbersArePassedOverWithALine) {
    CapturedMessages messages;
    // A statement with a value that is no number, or with no value at all, leaves the material
    // unchanged. The later good Kd still applies, and opacity keeps its default of 1.
    const auto materials = readMaterialLibrary("newmtl a\nKd 1 x 0\nd\nKd 0 1 0\n", "m.mtl");
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0].colour, (Colour{0, 1, 0}));
    EXPECT_EQ(materials[0].opacity, 1.0);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Line 2 of m.mtl passed over: its values are no numbers",
                                                        "Line 3 of m.mtl passed over: its values are no numbers"}));
}

TEST(MaterialLibrary, MapFileNamesLoseTheirOptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"wood.png", "wood.png"},
        {" -bm 0.5 -o 0 0 -blendu off maps/wood.png ", "maps/wood.png"},
        {".\\wal67ar_small.jpg", "wal67ar_small.jpg"},
        {"-s 2 2 2", ""},
    };
    // The case's words are streamed into a failure so the report shows which input failed.
    for (const auto& [words, name] : cases)
        EXPECT_EQ(mapFileName(words), name) << words;
}

} // namespace material_library_test
} // namespace trevla
