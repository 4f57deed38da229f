#include "mesh/triangle_list.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace trevla {
namespace triangle_list_test {

bool operator==(const Triangle& a, const Triangle& b) {
    return a.points == b.points && a.normals == b.normals;
}

// Triangle i of a test list: distinct numbers for every corner and normal,
// normals only when smooth.
Triangle numbered(std::uint32_t i, bool smooth) {
    Triangle t{{6 * i, 6 * i + 1, 6 * i + 2}};
    if (smooth)
        t.normals = {6 * i + 3, 6 * i + 4, 6 * i + 5};
    return t;
}

// A list made of a pattern ('f' flat, 's' smooth), with `reserved` reserved
// first, and the triangles it must give back.
struct ListCase {
    std::string name;
    std::string pattern;
    std::size_t reserved;
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class TriangleListCases : public ::testing::TestWithParam<ListCase> {};

// Whatever the mixture and wherever growth happens, every triangle reads back
// as appended, by position and by iteration, flat ones with noPoint normals.
TEST_P(TriangleListCases, GivesBackEveryTriangleAsAppended) {
    const ListCase& c = GetParam();
    TriangleList list;
    list.reserve(c.reserved);
    std::vector<Triangle> expected;
    for (std::size_t i = 0; i < c.pattern.size(); ++i) {
        expected.push_back(numbered(static_cast<std::uint32_t>(i), c.pattern[i] == 's'));
        list.append(expected.back());
    }
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(list[i] == expected[i]) << i;
        EXPECT_EQ(list.smooth(i), expected[i].smooth()) << i;
        EXPECT_EQ(list.corners(i), expected[i].points) << i;
    }
    std::size_t position = 0;
    for (const Triangle& t : list)
        EXPECT_TRUE(t == expected[position++]) << position;
    EXPECT_EQ(position, expected.size());
    list.shrink_to_fit();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(list[i] == expected[i]) << "after shrinking, " << i;
}

INSTANTIATE_TEST_SUITE_P(Mixtures, TriangleListCases,
                         ::testing::Values(ListCase{"Empty", "", 4}, ListCase{"FlatOnly", "fffff", 2},
                                           ListCase{"SmoothOnly", "sssss", 0},
                                           ListCase{"SmoothAfterFlatWithinTheRoom", "fffsf", 8},
                                           ListCase{"SmoothAfterFlatAtTheRoomsEnd", "ffffsffsff", 4},
                                           ListCase{"SmoothFirstThenFlat", "sffffffff", 1},
                                           ListCase{"Alternating", "fsfsfsfsfsfsfsfsf", 3}),
                         [](const auto& info) { return info.param.name; });

// Numbers changed in place through corners(i) and normals(i) are the ones
// read back; the neighbours keep theirs.
TEST(TriangleList, ChangesNumbersInPlace) {
    TriangleList list;
    list.append(numbered(0, false));
    list.append(numbered(1, true));
    list.append(numbered(2, false));
    list.corners(0)[2] = 100;
    list.normals(1)[0] = 101;
    list.corners(2)[0] = 102;
    EXPECT_EQ(list[0].points, (PointTriple{0, 1, 100}));
    EXPECT_FALSE(list[0].smooth());
    EXPECT_EQ(list[1].normals, (PointTriple{101, 10, 11}));
    EXPECT_EQ(list[1].points, (PointTriple{6, 7, 8}));
    EXPECT_EQ(list[2].points, (PointTriple{102, 13, 14}));
    EXPECT_FALSE(list.smooth(2));
}

} // namespace
} // namespace trevla
