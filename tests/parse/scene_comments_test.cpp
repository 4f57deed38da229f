#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace {

using testing::CapturedMessages;
using testing::convertText;

struct CommentCase {
    std::string name;
    std::vector<std::string> options; // -p is added
    std::string scene;
    std::vector<std::string> messages;
    std::string output; // empty when the run fails
};

void PrintTo(const CommentCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneComments : public ::testing::TestWithParam<CommentCase> {};

TEST_P(SceneComments, AreNotReadAsScene) {
    const CommentCase& c = GetParam();
    CapturedMessages messages;
    std::vector<std::string> options = c.options;
    options.push_back("-p");
    auto result = convertText(c.scene, options);
    EXPECT_EQ(messages.lines, c.messages);
    EXPECT_EQ(result.status, c.output.empty() ? 1 : 0);
    EXPECT_EQ(result.output, c.output);
}

const std::string tri = "triangle{<0,0,0>,<1,0,0>,<0,1,0>}";
const std::string tri2 = "triangle{<5,0,0>,<6,0,0>,<5,1,0>}";
const std::string found = "Found mesh with 1 triangles and 3 points.";
const std::string written = "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n";
const std::string writtenBoth = "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n triangle{<5,0,0><6,0,0><5,1,0>}\n}\n";

// Sixteen control points of a 4 by 4 grid, with comments between them.
std::string commentedGrid() {
    std::ostringstream text;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            text << '<' << column << ", /* y */ 0," << row << "> ";
        text << "// row " << row << " }\n";
    }
    return text.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneComments,
    ::testing::Values(
        CommentCase{"LineCommentAboveAMesh", {}, "// the mesh of a box\nmesh{" + tri + "}", {found}, written},
        CommentCase{"BlockCommentWithAKeyword", {}, "/* mesh */ mesh{" + tri + "}", {found}, written},
        CommentCase{"NestedBlockComment", {}, "/* a /* mesh { */ " + tri2 + " */ mesh{" + tri + "}", {found}, written},
        CommentCase{"LineMarkerInsideABlockComment", {}, "/* // */ mesh{" + tri + "}", {found}, written},
        CommentCase{"CommentsInsideAVectorList",
                    {},
                    "mesh{triangle{<0,0,0>, // 2nd corner\n<1,/* y */0,0>, /* 3rd */ <0,1,0>}}",
                    {found},
                    written},
        CommentCase{"BraceInACommentInsideASkippedBlock",
                    {},
                    "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0> texture{T} /* } */ }\n" + tri2 + "}",
                    {"Found mesh with 2 triangles and 6 points."},
                    writtenBoth},
        CommentCase{"CommentedOutTriangle",
                    {},
                    "mesh{" + tri + "\n// " + tri2 + "\n}",
                    {found},
                    written},
        CommentCase{"CommentedOutMesh", {}, "/*\nmesh{" + tri2 + "}\n*/\nmesh{" + tri + "}", {found}, written},
        CommentCase{"CommentMarkersInsideStrings",
                    {},
                    "#declare U = \"http://example.org\";\n#declare S = \"/*\";\nmesh{" + tri + "} // */",
                    {found},
                    written},
        CommentCase{"UnclosedBlockCommentInsideAMesh",
                    {},
                    "mesh{" + tri + " /* }\n" + tri2 + "}",
                    {"Missing '}'", "No objects found"},
                    ""},
        CommentCase{"LineNumbersAfterAThreeLineComment",
                    {},
                    "/* one\ntwo\nthree */ mesh{\n" + tri + "\ntriangle <0,0,0>}",
                    {"Error at line 5: '{' expected after 'triangle'", "No objects found"},
                    ""},
        CommentCase{"WithoutTheMeshKeyword",
                    {"-m"},
                    "/* } */ " + tri + " // " + tri2 + "\n",
                    {found},
                    written},
        CommentCase{"PatchFile",
                    {"-b"},
                    "/* bicubic_patch { } */ // bicubic_patch {\nbicubic_patch { /* type 1 */ u_steps // 9\n 4\n" +
                        commentedGrid() + "}",
                    {"Found 1 bicubic patches and 16 points."},
                    "bicubic_patch{type 0 flatness 0 u_steps 4 v_steps 3\n <0,0,0><1,0,0><2,0,0><3,0,0>\n"
                    " <0,0,1><1,0,1><2,0,1><3,0,1>\n <0,0,2><1,0,2><2,0,2><3,0,2>\n <0,0,3><1,0,3><2,0,3><3,0,3>}\n"},
        CommentCase{"LineNumbersInAPatchFile",
                    {"-b"},
                    "/*\n\n*/ bicubic_patch { flatness /* 1\n */ x }",
                    {"Error at line 4: Float number expected after flatness"},
                    ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace trevla
