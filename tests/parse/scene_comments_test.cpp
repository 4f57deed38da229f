/*
 * Runs whole scene texts full of comments through testing::expectConversion with the "-p" option.
 * Each TextCase carries a name, extra options, the input, the expected messages and the expected
 * written output. The output is empty when the input fails. The cases check that keywords, braces
 * and triangles inside line or nested block comments are ignored, that comment markers inside
 * strings are not comments, and that line numbers in errors count lines inside comments.
 */
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace scene_comments_test {

using testing::TextCase;

class SceneComments : public ::testing::TestWithParam<TextCase> {};

TEST_P(SceneComments, AreNotReadAsScene) {
    testing::expectConversion(GetParam(), {"-p"});
}

// Two distinct triangles. written is the output for tri alone and writtenBoth for both.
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
        TextCase{"LineCommentAboveAMesh", {}, "// the mesh of a box\nmesh{" + tri + "}", {found}, written},
        TextCase{"BlockCommentWithAKeyword", {}, "/* mesh */ mesh{" + tri + "}", {found}, written},
        TextCase{"NestedBlockComment", {}, "/* a /* mesh { */ " + tri2 + " */ mesh{" + tri + "}", {found}, written},
        TextCase{"LineMarkerInsideABlockComment", {}, "/* // */ mesh{" + tri + "}", {found}, written},
        TextCase{"CommentsInsideAVectorList",
                 {},
                 "mesh{triangle{<0,0,0>, // 2nd corner\n<1,/* y */0,0>, /* 3rd */ <0,1,0>}}",
                 {found},
                 written},
        TextCase{"BraceInACommentInsideASkippedBlock",
                 {},
                 "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0> texture{T} /* } */ }\n" + tri2 + "}",
                 {"Found mesh with 2 triangles and 6 points."},
                 writtenBoth},
        TextCase{"CommentedOutTriangle", {}, "mesh{" + tri + "\n// " + tri2 + "\n}", {found}, written},
        TextCase{"CommentedOutMesh", {}, "/*\nmesh{" + tri2 + "}\n*/\nmesh{" + tri + "}", {found}, written},
        TextCase{"CommentMarkersInsideStrings",
                 {},
                 "#declare U = \"http://example.org\";\n#declare S = \"/*\";\nmesh{" + tri + "} // */",
                 {found},
                 written},
        TextCase{"UnclosedBlockCommentInsideAMesh",
                 {},
                 "mesh{" + tri + " /* }\n" + tri2 + "}",
                 {"Missing '}'", "No objects found"},
                 ""},
        TextCase{"LineNumbersAfterAThreeLineComment",
                 {},
                 "/* one\ntwo\nthree */ mesh{\n" + tri + "\ntriangle <0,0,0>}",
                 {"Error at line 5: '{' expected after 'triangle'", "No objects found"},
                 ""},
        TextCase{"WithoutTheMeshKeyword", {"-m"}, "/* } */ " + tri + " // " + tri2 + "\n", {found}, written},
        TextCase{"PatchFile",
                 {"-b"},
                 "/* bicubic_patch { } */ // bicubic_patch {\nbicubic_patch { /* type 1 */ u_steps // 9\n 4\n" +
                     commentedGrid() + "}",
                 {"Found 1 bicubic patches and 16 points."},
                 "bicubic_patch{type 0 flatness 0 u_steps 4 v_steps 3\n <0,0,0><1,0,0><2,0,0><3,0,0>\n"
                 " <0,0,1><1,0,1><2,0,1><3,0,1>\n <0,0,2><1,0,2><2,0,2><3,0,2>\n <0,0,3><1,0,3><2,0,3><3,0,3>}\n"},
        TextCase{"LineNumbersInAPatchFile",
                 {"-b"},
                 "/*\n\n*/ bicubic_patch { flatness /* 1\n */ x }",
                 {"Error at line 4: Float number expected after flatness"},
                 ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace trevla
