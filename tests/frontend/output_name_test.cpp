#include "frontend/output_name.h"

#include <gtest/gtest.h>

#include <string>

namespace didodadud {
namespace output_name_test {

struct NameCase {
    std::string input;
    OutputKind kind;
    std::string output;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << '"' << c.input << "\" kind " << static_cast<int>(c.kind);
}

class OutputName : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputName, FollowsTheInputNameAndTheOutputKind) {
    EXPECT_EQ(deriveOutputName(GetParam().input, GetParam().kind), GetParam().output);
}

const NameCase nameCases[] = {
    {"a.pov", OutputKind::Sqz, "a.sqz"},
    {"model.sqz", OutputKind::PovRay, "model.inc"},
    {"mesh.data", OutputKind::Sqz, "mesh.data.sqz"}, // no dot among the last four characters
    {"abc", OutputKind::Sqz, "abc.sqz"},
    {"x.inc", OutputKind::Mesh2, "x2.inc"},
    {"data.inc", OutputKind::PovRay, "data2.inc"}, // never the input itself
    {"scene.sqz", OutputKind::Sqz, "scene2.sqz"},
    {"Scene.INC", OutputKind::PovRay, "Scene.inc"}, // case counts
    {"archive.tar.gz", OutputKind::Sqz, "archive.tar.sqz"},
    {"a.b.c", OutputKind::Sqz, "a.b.sqz"}, // the last dot wins
    {"a.x", OutputKind::Sqz, "a.x.sqz"},   // three characters or fewer: no extension
    {"a.", OutputKind::Sqz, "a..sqz"},
    {"a.p", OutputKind::Sqz, "a.p.sqz"},
    {"a.po", OutputKind::Sqz, "a.sqz"},
    {"x.", OutputKind::PovRay, "x..inc"},
    {"", OutputKind::Sqz, ""},
    {"", OutputKind::PovRay, ""},
    // A dot in a folder name is not an extension.
    {"/data/v1.0/a", OutputKind::Sqz, "/data/v1.0/a.sqz"},
    {"d.1/ab", OutputKind::Sqz, "d.1/ab.sqz"},
    {"/tmp/scene.pov", OutputKind::Mesh2, "/tmp/scene.inc"},
    {"dir/.pov", OutputKind::Sqz, "dir/.sqz"},
    // Characters, not bytes: "é" is two bytes of UTF-8.
    {"a.éé", OutputKind::Sqz, "a.sqz"},
    {"é.pov", OutputKind::Sqz, "é.sqz"},
    {"ab.cdé", OutputKind::Sqz, "ab.sqz"},
    {"a.bcdé", OutputKind::Sqz, "a.bcdé.sqz"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutputName, ::testing::ValuesIn(nameCases));

} // namespace
} // namespace didodadud
