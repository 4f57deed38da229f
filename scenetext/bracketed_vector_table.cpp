#include "scenetext/bracketed_vector_table.h"

#include "sqz/number_format.h"

namespace trevla {

BracketedVectorTable::BracketedVectorTable(const std::vector<Point>& points) {
    start_.reserve(points.size() + 1);
    start_.push_back(0);
    // Room for the longest texts: the table fills without copies, and the
    // part never written is never touched.
    text_.reserve(points.size() * (coordinatesRoom + 2) + copyRoom);
    char text[coordinatesRoom + 2];
    for (const Point& p : points) {
        char* end = text;
        *end++ = '<';
        end = formatCoordinates(end, p.x, p.y, p.z);
        *end++ = '>';
        text_.insert(text_.end(), text, end);
        start_.push_back(text_.size());
    }
    // What copyTo may read past the last text.
    text_.resize(text_.size() + copyRoom);
}

} // namespace trevla
