/*
 * Builds "<x,y,z>" in a stack buffer sized for three numbers and brackets, then writes it in one
 * call.
 */
#include "scenetext/bracketed_vector.h"

#include "sqz/number_format.h"

namespace trevla {

void writeBracketedVector(std::ostream& out, double x, double y, double z) {
    char text[coordinatesRoom + 2];
    char* end = text;
    *end++ = '<';
    end = formatCoordinates(end, x, y, z);
    *end++ = '>';
    writeText(out, text, end);
}

} // namespace trevla
