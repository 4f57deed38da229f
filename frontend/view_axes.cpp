/*
 * Turns the three unit axes by the matrix, sorts them by rising eye-space z, then draws each as a
 * coloured line from one corner point with its letter just past the line's end.
 */
#include "frontend/view_axes.h"

#include <QPainter>
#include <QVector3D>

#include <algorithm>
#include <array>

namespace didodadud {
namespace {

constexpr int axisLength = 22;
constexpr int cornerMargin = 12;
constexpr int letterRoom = 9;

struct Axis {
    QVector3D eye;
    QColor colour;
    char letter;
};

QVector3D turned(const QMatrix3x3& m, float x, float y, float z) {
    return {m(0, 0) * x + m(0, 1) * y + m(0, 2) * z, m(1, 0) * x + m(1, 1) * y + m(1, 2) * z,
            m(2, 0) * x + m(2, 1) * y + m(2, 2) * z};
}

} // namespace

void drawViewAxes(QPainter& painter, QRect area, const QMatrix3x3& directionTurn) {
    std::array<Axis, 3> axes = {{
        {turned(directionTurn, 1, 0, 0), QColor(230, 80, 70), 'x'},
        {turned(directionTurn, 0, 1, 0), QColor(90, 200, 90), 'y'},
        {turned(directionTurn, 0, 0, 1), QColor(90, 140, 240), 'z'},
    }};
    std::sort(axes.begin(), axes.end(), [](const Axis& a, const Axis& b) { return a.eye.z() < b.eye.z(); });
    // The origin is 34 pixels in from the left and bottom edges, margin plus axis length, so a
    // full-length line in any direction stays inside the area.
    const QPointF origin(area.left() + cornerMargin + axisLength, area.bottom() - cornerMargin - axisLength);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Axis& axis : axes) {
        // Screen y grows downward, so the eye-space y is negated; an axis pointing at the eye has
        // little x or y and draws short.
        const QPointF direction(axis.eye.x(), -axis.eye.y());
        painter.setPen(QPen(axis.colour, 2));
        painter.drawLine(origin, origin + direction * axisLength);
        painter.drawText(origin + direction * (axisLength + letterRoom) - QPointF(3, -4), QString(QChar(axis.letter)));
    }
    painter.restore();
}

} // namespace didodadud
