#pragma once

#include "frontend/view_model.h"

#include <QOpenGLBuffer>

#include <vector>

namespace didodadud {

class ViewShading;

// One model in the graphics memory of the current context: its vertices in
// one buffer, its indices in another, its parts kept to draw each in its
// object's colour.
class ViewBuffers {
  public:
    // Copies the model's vertices and indices into buffers of their own,
    // replacing what was there; the model can be freed afterwards. False
    // when the driver could not take them (the buffers are then empty).
    bool upload(const ViewModel& model);
    // Frees the buffers; nothing is drawn until the next upload.
    void clear();
    bool empty() const { return parts_.empty(); }
    // Draws every part with the bound program.
    void draw(ViewShading& shading);

  private:
    QOpenGLBuffer vertices_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer indices_{QOpenGLBuffer::IndexBuffer};
    std::vector<ViewPart> parts_;
};

} // namespace didodadud
