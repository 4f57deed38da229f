/*
 * Writes each patch as one bicubic_patch block. The four parameters go on the opening line, then
 * the 16 control points follow four to a line, each line indented one space, with the closing
 * brace after the last point.
 */
#include "patches/bpatches.h"
#include "scenetext/bracketed_vector.h"
#include "sqz/number_format.h"

namespace trevla {

bool BPatches::writeScene(std::ostream& out) const {
    char text[numberRoom];
    for (const Patch& patch : patches) {
        out << "bicubic_patch{type ";
        writeText(out, text, formatInteger(text, patch.type));
        out << " flatness ";
        writeText(out, text, formatReal(text, patch.flatness));
        out << " u_steps ";
        writeText(out, text, formatInteger(text, patch.uSteps));
        out << " v_steps ";
        writeText(out, text, formatInteger(text, patch.vSteps));
        for (unsigned i = 0; i < controlPointCount; ++i) {
            if (i % 4 == 0) {
                endLine(out);
                out.put(' ');
            }
            // Control points are stored as pool numbers, so each is looked up in points.
            const Point& p = points[patch.controlPoints[i]];
            writeBracketedVector(out, p.x, p.y, p.z);
        }
        out.put('}');
        endLine(out);
    }
    return true;
}

bool BPatches::writeMesh2(std::ostream& out) const {
    return writeScene(out);
}

} // namespace trevla
