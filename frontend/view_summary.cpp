/*
 * Joins pluralised counts into one line and appends the bounding box when it is valid, formatting
 * numbers with std::to_chars, which ignores the locale.
 */
#include "frontend/view_summary.h"

#include <charconv>

namespace didodadud {
namespace {

constexpr int shownDigits = 4;

// A count of exactly 1 takes the singular: 1 gives "1 point", while 0 and 2 give "0 points" and "2
// points".
std::string counted(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, shownDigits).ptr;
    const std::string shown(text, end);
    // to_chars writes negative zero as "-0", so it is turned into "0" and a corner reads <0, 1, 0>
    // rather than <-0, 1, 0>.
    return shown == "-0" ? "0" : shown;
}

std::string bracketed(const trevla::Vector& v) {
    return '<' + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + '>';
}

} // namespace

std::string viewSummary(const ViewCounts& counts) {
    std::string line =
        counted(counts.objects, "object", "objects") + ", " + counted(counts.triangles, "triangle", "triangles") + ", ";
    if (counts.patches != 0)
        line += counted(counts.patches, "bicubic patch", "bicubic patches") + ", ";
    line += counted(counts.points, "point", "points");
    if (counts.box.valid)
        line += "; box " + bracketed(counts.box.min) + " to " + bracketed(counts.box.max);
    return line;
}

} // namespace didodadud
