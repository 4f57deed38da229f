#pragma once

#include <QMatrix3x3>
#include <QRect>

class QPainter;

namespace didodadud {

// Draws POV-Ray's x, y and z axes, small, in the bottom left corner of
// `area`, turned as `directionTurn` turns directions into the eye's space:
// three lines from one point, red, green and blue, each named by its letter
// at its end. The farthest is drawn first, so the nearest stays on top.
void drawViewAxes(QPainter& painter, QRect area, const QMatrix3x3& directionTurn);

} // namespace didodadud
