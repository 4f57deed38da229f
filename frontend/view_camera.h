#pragma once

#include <QMatrix4x4>
#include <QPointF>
#include <QQuaternion>
#include <QSize>

namespace didodadud {

// Where the view looks from: a turn of the model about its centre and a
// zoom, in front of a camera that looks along POV-Ray's +z with y up, as
// POV-Ray's own camera does by default. The model's left-handed coordinates
// are mirrored in z into OpenGL's right-handed ones, so the picture is
// POV-Ray's and not its mirror image.
class ViewCamera {
  public:
    // A turn that shows three sides of a box: from a little above and to
    // the left of the front.
    static QQuaternion startingTurn();

    const QQuaternion& turn() const { return turn_; }
    void setTurn(const QQuaternion& turn) { turn_ = turn.normalized(); }
    double zoom() const { return zoom_; }

    // Turns the model as a drag by `pixels` on the view does: sideways about
    // the screen's vertical, up and down about its horizontal.
    void drag(QPointF pixels);
    // Zooms in by a step for each positive step of the wheel, out for each
    // negative one.
    void wheel(double steps);
    // The whole model in view again, at the turn it has.
    void fit() { zoom_ = 1.0; }
    // Back to the starting turn, fitted.
    void reset();

    // For a model centred on the origin within `radius` of it, in a view of
    // `size`: the matrix from model coordinates to the eye's, and the
    // projection from the eye's to clip space.
    QMatrix4x4 eye(QSize size, double radius) const;
    QMatrix4x4 projection(QSize size, double radius) const;

  private:
    QMatrix4x4 modelToEye(double distance) const;
    double distance(QSize size, double radius) const;

    QQuaternion turn_ = startingTurn();
    double zoom_ = 1.0;
};

} // namespace didodadud
