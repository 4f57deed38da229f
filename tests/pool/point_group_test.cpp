#include "pool/point_group.h"

#include "core/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace trevla {
namespace {

// A pool laid out like a mesh: set 0 for corners, set 1 for normal vectors.
class TwoSetGroup : public PointGroup {
  public:
    TwoSetGroup() : PointGroup(2, 1) {}
    const std::string& typeName() const override {
        static const std::string name = "test group";
        return name;
    }
};

void useEpsilon(double epsilon) {
    settings.useEpsilon = true;
    settings.epsilon = epsilon;
}

void useRounding(std::int32_t digits) {
    settings.roundValues = true;
    settings.roundDigits = digits;
    settings.roundFactor = powerOfTen(static_cast<std::uint64_t>(digits));
}

class PointPool : public ::testing::Test {
  protected:
    void SetUp() override { settings = Settings{}; }
    void TearDown() override { settings = Settings{}; }

    TwoSetGroup group;
};

void expectLimits(const Limits& limits, Vector min, Vector max) {
    EXPECT_TRUE(limits.valid);
    EXPECT_EQ(limits.min.x, min.x);
    EXPECT_EQ(limits.min.y, min.y);
    EXPECT_EQ(limits.min.z, min.z);
    EXPECT_EQ(limits.max.x, max.x);
    EXPECT_EQ(limits.max.y, max.y);
    EXPECT_EQ(limits.max.z, max.z);
}

struct MergeCase {
    std::string name;
    std::function<void()> configure;
    std::vector<Point> points;
    // For each point, the position of the first point it must share a pooled
    // point with (its own position when it is new).
    std::vector<std::size_t> sameAs;
};

std::ostream& operator<<(std::ostream& out, const MergeCase& c) {
    return out << c.name;
}

class PointMerging : public PointPool, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(PointMerging, MergesOnlyEquivalentPoints) {
    const MergeCase& c = GetParam();
    c.configure();
    std::vector<Point*> pooled;
    for (const Point& point : c.points)
        pooled.push_back(group.addPoint(point, 0));
    std::uint32_t distinct = 0;
    for (std::size_t i = 0; i < pooled.size(); ++i) {
        EXPECT_EQ(pooled[i], pooled[c.sameAs[i]]) << "point " << i;
        if (c.sameAs[i] == i) {
            ++distinct;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(pooled[i], pooled[j]) << "points " << j << " and " << i;
        }
    }
    EXPECT_EQ(group.pointCount, distinct);
    EXPECT_EQ(group.sets[0].size(), distinct);
}

const MergeCase mergeCases[] = {
    {"SameTripleTwice", [] {}, {{1, 2, 3}, {1, 2, 3}}, {0, 0}},
    {"NoEpsilonTinyDifference", [] {}, {{1, 2, 3}, {1, 2, 3.0000001}}, {0, 1}},
    {"NoEpsilonSignedZeros", [] {}, {{0, 0, 0}, {-0.0, -0.0, -0.0}}, {0, 0}},
    {"EpsilonXAndYWithin", [] { useEpsilon(0.5); }, {{1, 2, 3}, {1.25, 1.75, 3}}, {0, 0}},
    {"EpsilonZExact", [] { useEpsilon(0.5); }, {{1, 2, 3}, {1, 2, 3.25}}, {0, 1}},
    {"EpsilonDifferenceEqualToEpsilonX", [] { useEpsilon(0.5); }, {{1, 2, 3}, {1.5, 2, 3}}, {0, 1}},
    {"EpsilonDifferenceEqualToEpsilonY", [] { useEpsilon(0.5); }, {{1, 2, 3}, {1, 2.5, 3}}, {0, 1}},
    {"EpsilonZeroKeepsAxesApart",
     [] { useEpsilon(0.0); },
     {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
     {0, 1, 2, 0, 1, 2}},
    {"NegativeEpsilonStillMergesEqualTriples", [] { useEpsilon(-1.0); }, {{1, 2, 3}, {1, 2, 3}, {1, 2, 4}}, {0, 0, 2}},
    {"RoundedToTheSameTriple", [] { useRounding(2); }, {{0.121, 0, 0}, {0.124, 0, 0}}, {0, 0}},
    {"RoundedApart", [] { useRounding(2); }, {{0.121, 0, 0}, {0.126, 0, 0}}, {0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PointMerging, ::testing::ValuesIn(mergeCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PointPool, CoordinateEqualHoldsForEqualValuesWhateverTheEpsilon) {
    for (double epsilon : {0.0, -1.0, 0.5}) {
        useEpsilon(epsilon);
        EXPECT_TRUE(coordinateEqual(2.5, 2.5)) << epsilon;
        EXPECT_TRUE(coordinateEqual(-7.0, -7.0)) << epsilon;
        EXPECT_FALSE(coordinateEqual(0.0, 1.0)) << epsilon;
    }
    settings.useEpsilon = false;
    settings.epsilon = 0.5;
    EXPECT_FALSE(coordinateEqual(1.0, 1.25));
}

TEST_F(PointPool, AddPointStoresACopyWithItsIndex) {
    Point original{1, 2, 3, 7};
    Point* pooled = group.addPoint(original, 0);
    ASSERT_NE(pooled, &original);
    EXPECT_EQ(pooled->x, 1.0);
    EXPECT_EQ(pooled->y, 2.0);
    EXPECT_EQ(pooled->z, 3.0);
    EXPECT_EQ(pooled->index, 7u);
}

TEST_F(PointPool, SetsKeepTheirPointsApart) {
    Point* corner = group.addPoint({1, 2, 3}, 0);
    Point* normal = group.addPoint({1, 2, 3}, 1);
    EXPECT_NE(corner, normal);
    EXPECT_EQ(group.pointCount, 2u);
    EXPECT_EQ(group.addPoint({1, 2, 3}, 1), normal);
    EXPECT_EQ(group.addPoint({1, 2, 3}, 0), corner);
    EXPECT_EQ(group.pointCount, 2u);
}

TEST_F(PointPool, NormalVectorsStayOutOfTheLimits) {
    group.addPoint({5, 5, 5}, 1);
    EXPECT_FALSE(group.limits.valid);
    group.addPoint({1, 2, 3}, 0);
    expectLimits(group.limits, {1, 2, 3}, {1, 2, 3});
    group.addPoint({-1, 4, 3}, 0);
    group.addPoint({100, -100, 100}, 1);
    expectLimits(group.limits, {-1, 2, 3}, {1, 4, 3});
    group.computeLimits();
    expectLimits(group.limits, {-1, 2, 3}, {1, 4, 3});
}

TEST_F(PointPool, RoundingStoresRoundedPointsButLimitsSeeTheInput) {
    useRounding(1);
    Point* pooled = group.addPoint({0.26, 0, 0}, 0);
    EXPECT_EQ(pooled->x, 0.3);
    expectLimits(group.limits, {0.26, 0, 0}, {0.26, 0, 0});
    group.computeLimits();
    expectLimits(group.limits, {0.3, 0, 0}, {0.3, 0, 0});
}

TEST_F(PointPool, RoundPointsRoundsEverySetInPlace) {
    Point* corner = group.addPoint({0.126, -0.125, 2}, 0);
    Point* normal = group.addPoint({0.001, 0.999, -0.004}, 1);
    useRounding(2);
    group.roundPoints();
    EXPECT_EQ(corner->x, 0.13);
    EXPECT_EQ(corner->y, -0.12);
    EXPECT_EQ(corner->z, 2.0);
    EXPECT_EQ(normal->x, 0.0);
    EXPECT_EQ(normal->y, 1.0);
    EXPECT_EQ(normal->z, 0.0);
    EXPECT_EQ(group.pointCount, 2u);
}

struct RoundCase {
    double factor;
    double value;
    double expected;
};

std::ostream& operator<<(std::ostream& out, const RoundCase& c) {
    return out << "roundValue(" << c.value << ") with factor " << c.factor;
}

class RoundValue : public PointPool, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundValue, RoundsHalvesUpward) {
    settings.roundFactor = GetParam().factor;
    double rounded = roundValue(GetParam().value);
    EXPECT_FALSE(std::isnan(rounded));
    EXPECT_EQ(rounded, GetParam().expected);
    EXPECT_EQ(std::signbit(rounded), std::signbit(GetParam().expected));
}

const double infinite = std::numeric_limits<double>::infinity();
const double twoTo52 = 4503599627370496.0;

const RoundCase roundCases[] = {
    {100, 0.125, 0.13},
    {100, -0.125, -0.12}, // std::round would give -0.13
    {100, 0.121, 0.12},
    {100, -0.126, -0.13},
    {1, 2.5, 3.0},
    {1, -2.5, -2.0},
    {1, -0.4, 0.0},
    // An infinite factor (-r with a huge count) changes nothing.
    {infinite, 0.0, 0.0},
    {infinite, -0.0, -0.0},
    {infinite, 1.25, 1.25},
    {infinite, -1.25, -1.25},
    {infinite, 1e-300, 1e-300},
    // Products of 2^52 and beyond hold no decimals and are left alone.
    {1, twoTo52 + 1, twoTo52 + 1},
    {1, -(twoTo52 + 1), -(twoTo52 + 1)},
    {1, twoTo52 - 0.5, twoTo52},
    {100, 1e14 + 0.125, 1e14 + 0.125},
    {1e300, 1e10, 1e10},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoundValue, ::testing::ValuesIn(roundCases));

TEST_F(PointPool, RoundingWithAHugeCountKeepsPoints) {
    useRounding(400);
    ASSERT_TRUE(std::isinf(settings.roundFactor));
    Point* pooled = group.addPoint({0, -0.5, 1.25}, 0);
    EXPECT_EQ(pooled->x, 0.0);
    EXPECT_EQ(pooled->y, -0.5);
    EXPECT_EQ(pooled->z, 1.25);
    group.roundPoints();
    EXPECT_EQ(pooled->x, 0.0);
    EXPECT_EQ(pooled->y, -0.5);
    EXPECT_EQ(pooled->z, 1.25);
}

TEST_F(PointPool, RemoveMarkedRemovesExactlyTheMarkedPoints) {
    group.addPoint({1, 0, 0}, 0);
    Point* kept = group.addPoint({2, 0, 0}, 0);
    group.addPoint({3, 0, 0}, 0);
    group.addPoint({0, 0, 1}, 1);
    Point* keptNormal = group.addPoint({0, 1, 0}, 1);
    ASSERT_EQ(group.pointCount, 5u);

    group.markSet(0, 0);
    group.markSet(1, 0);
    kept->index = 1;
    keptNormal->index = 1;
    EXPECT_EQ(group.removeMarked(0), 3u);
    EXPECT_EQ(group.pointCount, 2u);
    EXPECT_EQ(group.sets[0], PointGroup::PointSet{kept});
    EXPECT_EQ(group.sets[1], PointGroup::PointSet{keptNormal});

    EXPECT_EQ(group.removeMarked(0), 0u);
    EXPECT_EQ(group.pointCount, 2u);
}

TEST_F(PointPool, MarkSetTouchesOneSetOnly) {
    Point* corner = group.addPoint({1, 0, 0}, 0);
    Point* normal = group.addPoint({1, 0, 0}, 1);
    group.markSet(1, 5);
    EXPECT_EQ(corner->index, 0u);
    EXPECT_EQ(normal->index, 5u);
}

TEST_F(PointPool, ComputeLimitsWithoutCornersLeavesThemInvalid) {
    group.addPoint({0, 0, 1}, 1);
    group.computeLimits();
    EXPECT_FALSE(group.limits.valid);

    // Removing the last corner: the old box stays, marked invalid.
    Point* corner = group.addPoint({5, 6, 7}, 0);
    corner->index = 9;
    ASSERT_EQ(group.removeMarked(9), 1u);
    group.computeLimits();
    EXPECT_FALSE(group.limits.valid);
    EXPECT_EQ(group.limits.min.x, 5.0);
    EXPECT_EQ(group.limits.max.z, 7.0);
}

} // namespace
} // namespace trevla
