/*
 * Checks the one-line summary of a run's counts and box: singular and plural words, patches named
 * only when there are any, numbers in a short general form, and the box left out when nothing was
 * taken into it.
 */
#include "frontend/view_summary.h"

#include <gtest/gtest.h>

namespace didodadud {
namespace view_summary_test {

ViewCounts counts(std::uint64_t objects, std::uint64_t triangles, std::uint64_t patches, std::uint64_t points,
                  trevla::Vector min, trevla::Vector max) {
    ViewCounts c{objects, triangles, patches, points, {}};
    c.box.take(min);
    c.box.take(max);
    return c;
}

TEST(ViewSummary, CountsAndBox) {
    const std::pair<ViewCounts, const char*> cases[] = {
        {counts(1, 1, 0, 1, {0, 0, 0}, {1, 1, 0}), "1 object, 1 triangle, 1 point; box <0, 0, 0> to <1, 1, 0>"},
        {counts(2, 12, 0, 8, {-1, 0, -1}, {1, 1.5, 1}),
         "2 objects, 12 triangles, 8 points; box <-1, 0, -1> to <1, 1.5, 1>"},
        {counts(1, 0, 2, 25, {-0.0, 1.0 / 3, -1234567}, {0.00012346, 2, 3}),
         "1 object, 0 triangles, 2 bicubic patches, 25 points; box <0, 0.3333, -1.235e+06> to <0.0001235, 2, 3>"},
        {ViewCounts{1, 0, 0, 0, {}}, "1 object, 0 triangles, 0 points"},
    };
    for (const auto& [given, line] : cases)
        EXPECT_EQ(viewSummary(given), line);
}

} // namespace view_summary_test
} // namespace didodadud
