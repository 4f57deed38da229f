/*
 * Tests PointGroup, a pool that stores each point once per set and hands out point numbers,
 * against std::set with PointLess and against fixed cases. Points enter through addPoint, which
 * merges equivalent points of one set under the global epsilon and rounding settings, or through
 * takeInOrder; sortPoints then lays the sets out one after another in order and returns a
 * Renumbering from old to new numbers. Here movePoints, keepPoints, roundPoints and computeLimits
 * are called on sorted pools, and limits follow set 0 alone. Because the tests change the global
 * settings, the fixture resets them before and after each test.
 */
#include "pool/point_group.h"

#include "core/settings.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace trevla {
namespace point_group_test {

using testing::setSize;

// A pool laid out like a mesh: set 0 for corners, set 1 for normal vectors.
class TwoSetGroup : public PointGroup {
  public:
    TwoSetGroup() : PointGroup(2, 1) {}
    // Returns a reference to a function-local static, so the name outlives every call.
    const std::string& typeName() const override {
        static const std::string name = "test group";
        return name;
    }
};

// Settings are global, so these helpers affect every group until the fixture resets them.
void useEpsilon(double epsilon) {
    settings.useEpsilon = true;
    settings.epsilon = epsilon;
}

void useRounding(std::int32_t digits) {
    settings.roundValues = true;
    settings.roundDigits = digits;
    // roundFactor is 10 to the power digits; at 400 digits it is infinite, as
    // RoundingWithAHugeCountKeepsPoints checks.
    settings.roundFactor = powerOfTen(static_cast<std::uint64_t>(digits));
}

class PointPool : public ::testing::Test {
  protected:
    // Resetting on both sides keeps one case's -e or -r setting from leaking into the next test.
    void SetUp() override { settings = Settings{}; }
    void TearDown() override { settings = Settings{}; }

    TwoSetGroup group;
};

// Comparisons are exact: the limits must hold the coordinates themselves, not nearby values.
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

// Each point must share a number with the point sameAs names, and each new one must differ from
// every earlier number, so the pool's count equals the number of new points; sorting must keep
// that count in set 0.
TEST_P(PointMerging, MergesOnlyEquivalentPoints) {
    const MergeCase& c = GetParam();
    c.configure();
    std::vector<std::uint32_t> pooled;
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
    EXPECT_EQ(group.pointCount(), distinct);
    group.sortPoints();
    EXPECT_EQ(setSize(group, 0), distinct);
}

// The pool against the ordered set it stands for: random points with many
// repeats, signed zeros and (with -e) near neighbours go into a std::set
// with PointLess and into the pool; the pool must merge the same points
// and, once sorted, hold each set in the set's order.
TEST_F(PointPool, SortedPoolMatchesTheOrderedSet) {
    // A fixed seed keeps the 60 rounds repeatable; coordinates run from -0.75 to 0.75 in steps of
    // 0.25, so repeats are frequent.
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> coordinate(-3, 3), kind(0, 9), set(0, 1);
    for (int round = 0; round < 60; ++round) {
        settings = Settings{};
        // Rounds cycle through plain, -e 0.3 and -r 0 settings.
        if (round % 3 == 1)
            useEpsilon(0.3);
        if (round % 3 == 2)
            useRounding(0);
        TwoSetGroup pool;
        std::vector<std::set<Point, PointLess>> reference(2);
        std::vector<std::pair<std::uint32_t, Point>> added;
        for (int i = 0; i < 200; ++i) {
            auto value = [&] {
                double v = coordinate(random) * 0.25;
                int k = kind(random);
                // One value in ten becomes -0.0 * v, a zero of the sign opposite to v's (-0.0 when
                // v is 0); one in ten is shifted by 0.1 to make near neighbours; the rest stay on
                // the grid.
                return k == 0 ? -0.0 * v : k == 1 ? v + 0.1 : v;
            };
            Point p{value(), value(), value()};
            unsigned s = static_cast<unsigned>(set(random));
            // The reference sees what the pool stores: rounded points under -r.
            Point stored = settings.roundValues ? roundPoint(p) : p;
            auto place = reference[s].lower_bound(stored);
            // Inserts only when no equivalent point is there yet, so place always ends on the
            // first equivalent point inserted, which is the value the pool must keep for this
            // point.
            if (place == reference[s].end() || PointLess()(stored, *place))
                place = reference[s].insert(place, stored);
            added.emplace_back(pool.addPoint(p, s), *place);
        }
        PointGroup::Renumbering renumbering = pool.sortPoints();
        // Sorting must leave exactly the two sets' points, set 0 from number 0 and set 1 from
        // where set 0 ends.
        ASSERT_EQ(pool.pointCount(), reference[0].size() + reference[1].size()) << round;
        std::uint32_t n = 0;
        for (unsigned s = 0; s < 2; ++s) {
            EXPECT_EQ(pool.setBegin(s), n);
            for (const Point& p : reference[s]) {
                const Point& q = pool.points[n++];
                EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << round;
                // Comparing the sign of x catches a signed zero replaced by the equal zero of the
                // other sign.
                EXPECT_EQ(std::signbit(p.x), std::signbit(q.x)) << round;
            }
        }
        for (const auto& [number, expected] : added) {
            // Each number addPoint gave, mapped through the renumbering, must reach the point the
            // reference kept for it.
            const Point& q = pool.points[renumbering[number]];
            EXPECT_TRUE(q.x == expected.x && q.y == expected.y && q.z == expected.z) << round;
        }
    }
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

struct InOrderCase {
    std::string name;
    std::function<void()> configure;
    // Each point with the set it goes to.
    std::vector<std::pair<Point, unsigned>> points;
};

std::ostream& operator<<(std::ostream& out, const InOrderCase& c) {
    return out << c.name;
}

class InOrderReading : public PointPool, public ::testing::WithParamInterface<InOrderCase> {};

// takeInOrder against addPoint on the same points: the same indexTable once
// sorted, the same points (signs of zeros included) in the same sets, and
// the same limits.
TEST_P(InOrderReading, EndsAsAddPointDoes) {
    // welded gets addPoint's numbers pushed into its indexTable by the test, while taken's
    // indexTable gets none from the test, so takeInOrder and sortPoints must build the same table
    // themselves.
    const InOrderCase& c = GetParam();
    c.configure();
    TwoSetGroup welded, taken;
    for (const auto& [p, s] : c.points) {
        welded.indexTable.push_back(welded.addPoint(p, s));
        taken.takeInOrder(p, s);
    }
    welded.sortPoints();
    taken.sortPoints();
    ASSERT_EQ(taken.pointCount(), welded.pointCount());
    EXPECT_EQ(taken.indexTable, welded.indexTable);
    for (unsigned s = 0; s < 2; ++s) {
        EXPECT_EQ(taken.setBegin(s), welded.setBegin(s)) << "set " << s;
        EXPECT_EQ(taken.setEnd(s), welded.setEnd(s)) << "set " << s;
    }
    for (std::uint32_t n = 0; n < taken.pointCount(); ++n) {
        const Point& p = taken.points[n];
        const Point& q = welded.points[n];
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << "point " << n;
        // Signs of all three coordinates are compared, so a -0.0 must keep its sign wherever
        // addPoint kept it.
        EXPECT_EQ(std::signbit(p.x), std::signbit(q.x)) << "point " << n;
        EXPECT_EQ(std::signbit(p.y), std::signbit(q.y)) << "point " << n;
        EXPECT_EQ(std::signbit(p.z), std::signbit(q.z)) << "point " << n;
    }
    // Limits must agree as well, including whether they are valid at all.
    EXPECT_EQ(taken.limits.valid, welded.limits.valid);
    if (welded.limits.valid)
        expectLimits(taken.limits, welded.limits.min, welded.limits.max);
}

// The inputs arrive already in x, then y, then z order, or leave that order once or several times,
// with equal points, zeros of both signs, points of set 1 and the -r and -e settings mixed in.
const InOrderCase inOrderCases[] = {
    {"Sorted", [] {}, {{{-1, 5, 5}, 0}, {{0, -2, 1}, 0}, {{0, -2, 3}, 0}, {{0, 1, -9}, 0}, {{2, 0, 0}, 0}}},
    {"SortedNormals", [] {}, {{{-1, 0, 0}, 1}, {{0, 0, 1}, 1}, {{0, 1, 0}, 1}}},
    {"Unsorted", [] {}, {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}, {{0.5, 0, 0}, 0}, {{2, 0, 0}, 0}, {{-1, 0, 0}, 0}}},
    {"UnsortedInZ", [] {}, {{{1, 1, 2}, 0}, {{1, 1, 1}, 0}, {{1, 1, 3}, 0}}},
    {"FirstPairUnsorted", [] {}, {{{3, 0, 0}, 0}, {{1, 0, 0}, 0}, {{2, 0, 0}, 0}}},
    {"EqualNeighbours", [] {}, {{{0, 0, 0}, 0}, {{1, 2, 3}, 0}, {{1, 2, 3}, 0}, {{4, 0, 0}, 0}}},
    {"EqualAfterTheOrderBreaks",
     [] {},
     {{{1, 0, 0}, 0}, {{2, 0, 0}, 0}, {{0, 0, 0}, 0}, {{2, 0, 0}, 0}, {{1, 0, 0}, 0}}},
    {"SignedZeroAfterZero", [] {}, {{{-1, 0, 0}, 0}, {{0, 0, 0}, 0}, {{-0.0, 0, 0}, 0}, {{1, 0, 0}, 0}}},
    {"ZeroAfterSignedZero", [] {}, {{{0, -0.0, 1}, 0}, {{0, 0, 1}, 0}, {{0, 0, 2}, 0}}},
    {"SignedZeroesOnly", [] {}, {{{-0.0, -0.0, -0.0}, 0}, {{0, 0, 0}, 0}}},
    {"SecondSet", [] {}, {{{0, 0, 0}, 0}, {{1, 0, 0}, 0}, {{0, 0, 0}, 1}, {{2, 0, 0}, 0}}},
    {"TwoRunsSharingPoints",
     [] {},
     {{{0, 0, 0}, 0},
      {{1, 0, 0}, 0},
      {{2, 0, 0}, 0},
      {{-1, 0, 0}, 0},
      {{-0.0, 0, 0}, 0},
      {{1.5, 0, 0}, 0},
      {{2, 0, 0}, 0},
      {{3, 0, 0}, 0}}},
    {"FourRunsThenEqualPoints",
     [] {},
     {{{5, 0, 0}, 0},
      {{4, 0, 0}, 0},
      {{-0.0, 1, 0}, 0},
      {{3, 0, 0}, 0},
      {{0, 1, 0}, 0},
      {{5, 0, 0}, 0},
      {{4, 0, 0}, 0}}},
    {"FourRuns", [] {}, {{{1, 0, 0}, 0}, {{1, 0, -1}, 0}, {{1, 0, -2}, 0}, {{1, -0.0, -1}, 0}, {{1, 0, 0}, 0}}},
    {"FiveRuns", [] {}, {{{5, 0, 0}, 1}, {{4, 0, 0}, 1}, {{3, 0, 0}, 1}, {{2, 0, 0}, 1}, {{1, 0, 0}, 1}}},
    {"RunsThenSecondSet", [] {}, {{{2, 0, 0}, 0}, {{1, 0, 0}, 0}, {{2, 0, 0}, 0}, {{1, 0, 0}, 1}, {{1, 0, 0}, 0}}},
    {"Rounded", [] { useRounding(0); }, {{{0.2, 0, 0}, 0}, {{0.4, 0, 0}, 0}, {{0.9, 0, 0}, 0}}},
    {"Epsilon", [] { useEpsilon(0.5); }, {{{0, 0, 0}, 0}, {{0.25, 0, 0}, 0}, {{1, 0, 0}, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, InOrderReading, ::testing::ValuesIn(inOrderCases),
                         [](const auto& info) { return info.param.name; });

// movePoints against ordered sets of the points: random sorted pools (signed
// zeros, repeats across the sets, with and without -r) move random points
// of set 0 into set 1 and copy others there. Each set must end as the
// ordered set holds it, a point equal to one already there giving way to
// it, and every moved point and copy must stand for an equal point of set 1.
TEST_F(PointPool, MovedPointsEndAsInOrderedSets) {
    // Coordinates run from -1 to 1 in steps of 0.5, one value in six a signed zero; a point goes
    // to set 1 when coin gives 0, about one time in three.
    std::mt19937 random(815);
    std::uniform_int_distribution<int> coordinate(-2, 2), kind(0, 5), coin(0, 2);
    for (int round = 0; round < 40; ++round) {
        settings = Settings{};
        if (round % 4 == 3)
            useRounding(0);
        auto value = [&] {
            double v = coordinate(random) * 0.5;
            return kind(random) == 0 ? -0.0 * v : v;
        };
        TwoSetGroup pool;
        std::vector<std::set<Point, PointLess>> reference(2);
        for (int i = 0; i < 60; ++i) {
            Point p{value(), value(), value()};
            unsigned s = static_cast<unsigned>(coin(random) == 0);
            pool.addPoint(p, s);
        }
        pool.sortPoints();
        // The reference starts from the sorted pool itself, after any merging and rounding.
        for (unsigned s = 0; s < 2; ++s)
            for (std::uint32_t n = pool.setBegin(s); n < pool.setEnd(s); ++n)
                reference[s].insert(pool.points[n]);
        std::vector<bool> moving(pool.pointCount(), false);
        std::vector<std::uint32_t> copied;
        std::vector<Point> movedPoints, copiedPoints;
        // About one point of set 0 in three moves; of the rest, about one in three is copied one
        // to three times, since the loop redraws coin at each test of its condition.
        for (std::uint32_t n = pool.setBegin(0); n < pool.setEnd(0); ++n) {
            if (coin(random) == 0) {
                moving[n] = true;
                movedPoints.push_back(pool.points[n]);
                reference[0].erase(pool.points[n]);
            } else if (coin(random) == 0) {
                for (int k = 0; k <= coin(random); ++k)
                    copied.push_back(n);
            }
        }
        // Shuffling hands movePoints the copied numbers out of order, with repeats not side by
        // side.
        std::shuffle(copied.begin(), copied.end(), random);
        for (const Point& p : movedPoints)
            reference[1].insert(p);
        for (std::uint32_t c : copied) {
            // Copies are rounded the way the pool rounds new points under -r.
            Point p = settings.roundValues ? roundPoint(pool.points[c]) : pool.points[c];
            copiedPoints.push_back(p);
            reference[1].insert(p);
        }
        std::vector<std::uint32_t> copies;
        std::vector<std::uint32_t> movedNumbers;
        for (std::uint32_t n = 0; n < moving.size(); ++n)
            if (moving[n])
                movedNumbers.push_back(n);
        // moving marks, by old number, the points to move from set 0 to set 1; copies receives one
        // new number for each entry of copied, in the same order.
        PointGroup::Renumbering renumbering = pool.movePoints(moving, 0, 1, copied, copies);
        std::uint32_t n = 0;
        for (unsigned s = 0; s < 2; ++s) {
            ASSERT_EQ(setSize(pool, s), reference[s].size()) << round;
            for (const Point& p : reference[s]) {
                const Point& q = pool.points[n++];
                EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << round;
                EXPECT_EQ(std::signbit(p.x), std::signbit(q.x)) << round;
                EXPECT_EQ(std::signbit(p.z), std::signbit(q.z)) << round;
            }
        }
        // A number stands for p when it lies inside set 1 and its point equals p coordinate by
        // coordinate.
        auto standsFor = [&](std::uint32_t number, const Point& p) {
            const Point& q = pool.points[number];
            return number >= pool.setBegin(1) && number < pool.setEnd(1) && p.x == q.x && p.y == q.y && p.z == q.z;
        };
        for (std::size_t i = 0; i < movedNumbers.size(); ++i)
            EXPECT_TRUE(standsFor(renumbering[movedNumbers[i]], movedPoints[i])) << round;
        ASSERT_EQ(copies.size(), copied.size());
        for (std::size_t i = 0; i < copies.size(); ++i)
            EXPECT_TRUE(standsFor(copies[i], copiedPoints[i])) << round;
    }
}

TEST_F(PointPool, CoordinateEqualHoldsForEqualValuesWhateverTheEpsilon) {
    // Equal values must compare equal even with a zero or negative epsilon, where no difference
    // can fall below it.
    for (double epsilon : {0.0, -1.0, 0.5}) {
        useEpsilon(epsilon);
        EXPECT_TRUE(coordinateEqual(2.5, 2.5)) << epsilon;
        EXPECT_TRUE(coordinateEqual(-7.0, -7.0)) << epsilon;
        EXPECT_FALSE(coordinateEqual(0.0, 1.0)) << epsilon;
    }
    // With -e off the epsilon value is ignored: 1 and 1.25 differ although 0.25 is below 0.5.
    settings.useEpsilon = false;
    settings.epsilon = 0.5;
    EXPECT_FALSE(coordinateEqual(1.0, 1.25));
}

TEST_F(PointPool, SetsKeepTheirPointsApart) {
    // The same triple in the two sets gives two pooled points; each set then merges its own
    // repeat.
    std::uint32_t corner = group.addPoint({1, 2, 3}, 0);
    std::uint32_t normal = group.addPoint({1, 2, 3}, 1);
    EXPECT_NE(corner, normal);
    EXPECT_EQ(group.pointCount(), 2u);
    EXPECT_EQ(group.addPoint({1, 2, 3}, 1), normal);
    EXPECT_EQ(group.addPoint({1, 2, 3}, 0), corner);
    EXPECT_EQ(group.pointCount(), 2u);
    // Sorting puts set 0 before set 1, so the corner becomes 0 and the normal 1.
    PointGroup::Renumbering renumbering = group.sortPoints();
    EXPECT_EQ(renumbering[corner], 0u);
    EXPECT_EQ(renumbering[normal], 1u);
    EXPECT_EQ(setSize(group, 0), 1u);
    EXPECT_EQ(setSize(group, 1), 1u);
}

TEST_F(PointPool, NormalVectorsStayOutOfTheLimits) {
    // Limits grow only with set 0 points: the first normal leaves them invalid, and {100,-100,100}
    // in set 1 does not widen the box from {-1,2,3} to {1,4,3}.
    group.addPoint({5, 5, 5}, 1);
    EXPECT_FALSE(group.limits.valid);
    group.addPoint({1, 2, 3}, 0);
    expectLimits(group.limits, {1, 2, 3}, {1, 2, 3});
    group.addPoint({-1, 4, 3}, 0);
    group.addPoint({100, -100, 100}, 1);
    expectLimits(group.limits, {-1, 2, 3}, {1, 4, 3});
    group.sortPoints();
    // computeLimits after sorting recomputes the same box from set 0.
    group.computeLimits();
    expectLimits(group.limits, {-1, 2, 3}, {1, 4, 3});
}

TEST_F(PointPool, RoundingStoresRoundedPointsButLimitsSeeTheInput) {
    // With one digit 0.26 is stored as 0.3, but the limits addPoint keeps take the unrounded 0.26;
    // computeLimits after sorting sees only the stored 0.3.
    useRounding(1);
    std::uint32_t pooled = group.addPoint({0.26, 0, 0}, 0);
    EXPECT_EQ(group.points[pooled].x, 0.3);
    expectLimits(group.limits, {0.26, 0, 0}, {0.26, 0, 0});
    group.sortPoints();
    group.computeLimits();
    expectLimits(group.limits, {0.3, 0, 0}, {0.3, 0, 0});
}

TEST_F(PointPool, RoundPointsRoundsEverySetInPlace) {
    group.addPoint({0.001, 0.999, -0.004}, 1);
    group.addPoint({0.126, -0.125, 2}, 0);
    group.sortPoints();
    // Rounding is switched on only after the points were stored unrounded, so roundPoints does all
    // of it: 0.126 to 0.13, -0.125 up to -0.12, and the set 1 point to 0, 1 and 0; after sorting
    // set 0's point is number 0 and set 1's is number 1.
    useRounding(2);
    group.roundPoints();
    const Point& corner = group.points[0];
    const Point& normal = group.points[1];
    EXPECT_EQ(corner.x, 0.13);
    EXPECT_EQ(corner.y, -0.12);
    EXPECT_EQ(corner.z, 2.0);
    EXPECT_EQ(normal.x, 0.0);
    EXPECT_EQ(normal.y, 1.0);
    EXPECT_EQ(normal.z, 0.0);
    EXPECT_EQ(group.pointCount(), 2u);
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

// The result is checked for NaN and for its sign as well as its value, so -0.4 at factor 1 must
// give +0.0.
TEST_P(RoundValue, RoundsHalvesUpward) {
    settings.roundFactor = GetParam().factor;
    double rounded = roundValue(GetParam().value);
    EXPECT_FALSE(std::isnan(rounded));
    EXPECT_EQ(rounded, GetParam().expected);
    EXPECT_EQ(std::signbit(rounded), std::signbit(GetParam().expected));
}

const double infinite = std::numeric_limits<double>::infinity();
// 2 to the power 52, from which on every double is a whole number.
const double twoTo52 = 4503599627370496.0;

// Halves go toward positive infinity, so -0.125 * 100 = -12.5 becomes -12. 1e14 + 0.125 times 100
// passes 2^52 and is left alone, and 1e300 * 1e10 overflows to infinity yet must still give back
// 1e10 rather than NaN.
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

// 400 digits make 10^400, beyond a double, so roundFactor is infinite and both storing and
// roundPoints must leave the coordinates as they are.
TEST_F(PointPool, RoundingWithAHugeCountKeepsPoints) {
    useRounding(400);
    ASSERT_TRUE(std::isinf(settings.roundFactor));
    group.addPoint({0, -0.5, 1.25}, 0);
    group.sortPoints();
    const Point& pooled = group.points[0];
    EXPECT_EQ(pooled.x, 0.0);
    EXPECT_EQ(pooled.y, -0.5);
    EXPECT_EQ(pooled.z, 1.25);
    group.roundPoints();
    EXPECT_EQ(pooled.x, 0.0);
    EXPECT_EQ(pooled.y, -0.5);
    EXPECT_EQ(pooled.z, 1.25);
}

TEST_F(PointPool, KeepPointsRemovesExactlyTheOthersAndKeepsTheOrder) {
    group.addPoint({3, 0, 0}, 0);
    group.addPoint({1, 0, 0}, 0);
    group.addPoint({2, 0, 0}, 0);
    group.addPoint({0, 1, 0}, 1);
    group.addPoint({0, 0, 1}, 1);
    group.addPoint({0, 0, 2}, 1);
    group.sortPoints();
    ASSERT_EQ(group.pointCount(), 6u);

    // After sorting, set 0 holds x = 1, 2, 3 at numbers 0 to 2 and set 1 holds (0,0,1), (0,0,2),
    // (0,1,0) at 3 to 5; the mask drops x = 2 and (0,0,1), so the kept points close up to 0 to 3
    // in their old order and dropped numbers map to noPoint.
    PointGroup::Renumbering renumbering = group.keepPoints({true, false, true, false, true, true});
    EXPECT_EQ(renumbering, (PointGroup::Renumbering{0, PointGroup::noPoint, 1, PointGroup::noPoint, 2, 3}));
    EXPECT_EQ(group.pointCount(), 4u);
    EXPECT_EQ(setSize(group, 0), 2u);
    EXPECT_EQ(setSize(group, 1), 2u);
    const double xs[] = {1, 3, 0, 0};
    const double zs[] = {0, 0, 2, 0};
    for (std::uint32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(group.points[n].x, xs[n]) << n;
        EXPECT_EQ(group.points[n].z, zs[n]) << n;
    }
    // Keeping every point still returns a renumbering covering all four and removes none.
    EXPECT_EQ(group.keepPoints(std::vector<bool>(4, true)).size(), 4u);
    EXPECT_EQ(group.pointCount(), 4u);
}

TEST_F(PointPool, ComputeLimitsWithoutCornersLeavesThemInvalid) {
    group.addPoint({0, 0, 1}, 1);
    group.sortPoints();
    // A pool whose only point is in set 1 has no valid limits after computeLimits.
    group.computeLimits();
    EXPECT_FALSE(group.limits.valid);

    // Removing the last corner: the old box stays, marked invalid.
    TwoSetGroup other;
    other.addPoint({5, 6, 7}, 0);
    other.addPoint({0, 0, 1}, 1);
    other.sortPoints();
    // Dropping the only corner moves the normal from number 1 to 0.
    ASSERT_EQ(other.keepPoints({false, true})[1], 0u);
    other.computeLimits();
    EXPECT_FALSE(other.limits.valid);
    EXPECT_EQ(other.limits.min.x, 5.0);
    EXPECT_EQ(other.limits.max.z, 7.0);
}

} // namespace point_group_test
} // namespace trevla
