#pragma once

#include <QMatrix3x3>
#include <QMatrix4x4>
#include <QOpenGLShaderProgram>

namespace didodadud {

// The view's one shader: each vertex placed by the camera, and each
// fragment lit by one light at the viewer, whichever side of the triangle
// faces it: the object's colour times a little ambient light plus the
// cosine between the normal and the view's axis, so a face turned away
// shows darker. Smooth triangles blend their corners' normals across the
// face; flat ones, whose corners carry none, take their face's.
class ViewShading {
  public:
    // Compiles and links the program in the current context; false, with
    // the log on standard error, when the driver refused it.
    bool create();
    // Makes the program current with the camera's matrices: from model
    // coordinates to the eye's, from the eye's to clip space, and the turn
    // of normals into the eye's space (eye's normal matrix).
    void bind(const QMatrix4x4& projection, const QMatrix4x4& eye, const QMatrix3x3& turn);
    void release();
    void setColour(const QColor& colour);

    int positionLocation() const { return position_; }
    int normalLocation() const { return normal_; }

  private:
    QOpenGLShaderProgram program_;
    int position_ = -1;
    int normal_ = -1;
    int projection_ = -1;
    int eye_ = -1;
    int turn_ = -1;
    int colour_ = -1;
};

} // namespace didodadud
