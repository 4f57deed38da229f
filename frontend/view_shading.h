#pragma once

#include <QMatrix3x3>
#include <QMatrix4x4>
#include <QOpenGLShaderProgram>

namespace didodadud {

// The view's one shader: each vertex placed by the camera's transform, and
// each fragment lit by one light at the viewer, whichever side of the
// triangle faces it: the object's colour times a little ambient light plus
// the cosine between the normal and the line of sight, so a face turned
// away shows darker. Flat triangles carry one normal on all three corners;
// smooth ones blend their corners' normals across the face.
class ViewShading {
  public:
    // Compiles and links the program in the current context; false, with
    // the log on standard error, when the driver refused it.
    bool create();
    // Makes the program current with the camera's matrices.
    void bind(const QMatrix4x4& transform, const QMatrix3x3& directionTurn);
    void release();
    void setColour(const QColor& colour);

    int positionLocation() const { return position_; }
    int normalLocation() const { return normal_; }

  private:
    QOpenGLShaderProgram program_;
    int position_ = -1;
    int normal_ = -1;
    int transform_ = -1;
    int turn_ = -1;
    int colour_ = -1;
};

} // namespace didodadud
