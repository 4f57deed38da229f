/*
 * Turns a stored rotation and zoom into the view's matrices: the eye stands at the distance where
 * the model's bounding sphere fits the narrower side, divided by the zoom, and the near and far
 * planes hug that sphere. Drag and wheel change only the turn and the zoom.
 */
#include "frontend/view_camera.h"

#include "frontend/view_model.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace didodadud {
namespace {

constexpr float fieldOfView = 30.0f; // degrees, from the bottom of the view to its top
constexpr double degreesPerPixel = 0.5;
constexpr double zoomPerStep = 1.15;
constexpr double fitMargin = 1.05;
constexpr double smallestZoom = 1e-3;
constexpr double largestZoom = 1e4;

// The distance at which a sphere of `radius` just fills the narrower side.
double fitDistance(QSize size, double radius) {
    const double halfHeight = fieldOfView / 2 * M_PI / 180;
    const double aspect = double(size.width()) / std::max(size.height(), 1);
    // A tall view is narrower across than up; with aspect 0.5 the half-angle is atan(tan 15° ×
    // 0.5), about 7.6° instead of 15°.
    const double halfNarrower = aspect < 1.0 ? std::atan(std::tan(halfHeight) * aspect) : halfHeight;
    // A sphere touches a cone of half-angle a when its centre is r / sin a away; fitMargin adds
    // 5%.
    return fitMargin * radius / std::sin(halfNarrower);
}

} // namespace

QQuaternion ViewCamera::startingTurn() {
    return QQuaternion::fromAxisAndAngle(1, 0, 0, 20) * QQuaternion::fromAxisAndAngle(0, 1, 0, 30);
}

void ViewCamera::drag(QPointF pixels) {
    const QQuaternion across = QQuaternion::fromAxisAndAngle(0, 1, 0, float(pixels.x() * degreesPerPixel));
    const QQuaternion upDown = QQuaternion::fromAxisAndAngle(1, 0, 0, float(pixels.y() * degreesPerPixel));
    // Multiplying on the left turns about the screen's axes, not the model's own.
    setTurn(upDown * across * turn_);
}

void ViewCamera::wheel(double steps) {
    // Two steps zoom in by 1.15², about 1.32; the clamp bounds the zoom.
    zoom_ = std::clamp(zoom_ * std::pow(zoomPerStep, steps), smallestZoom, largestZoom);
}

void ViewCamera::reset() {
    turn_ = startingTurn();
    fit();
}

QMatrix4x4 ViewCamera::modelToEye(double distance) const {
    QMatrix4x4 eye;
    eye.translate(0, 0, float(-distance));
    eye.rotate(turn_);
    eye.scale(1, 1, -1);
    return eye;
}

double ViewCamera::distance(QSize size, double radius) const {
    return fitDistance(size, seenRadius(radius)) / zoom_;
}

QMatrix4x4 ViewCamera::eye(QSize size, double radius) const {
    return modelToEye(distance(size, radius));
}

QMatrix4x4 ViewCamera::projection(QSize size, double radius) const {
    const double r = seenRadius(radius);
    const double d = distance(size, radius);
    QMatrix4x4 projection;
    projection.perspective(fieldOfView, float(size.width()) / std::max(size.height(), 1),
                           float(std::max(d - r, d * 1e-3)), float(d + r));
    return projection;
}

} // namespace didodadud
