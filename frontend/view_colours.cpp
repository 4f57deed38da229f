/*
 * Picks an object's tint by cycling through six fixed colours, and gives the view's background
 * colour.
 */
#include "frontend/view_colours.h"

#include <array>

namespace didodadud {

QColor objectColour(std::uint32_t number) {
    static const std::array<QColor, 6> tints = {
        QColor(204, 204, 204), QColor(217, 199, 166), QColor(166, 191, 217),
        QColor(178, 209, 173), QColor(217, 178, 184), QColor(191, 178, 217),
    };
    // Object 7 takes the second tint.
    return tints[number % tints.size()];
}

QColor viewBackground() {
    return QColor(46, 51, 59);
}

} // namespace didodadud
