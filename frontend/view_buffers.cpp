#include "frontend/view_buffers.h"

#include "frontend/view_colours.h"
#include "frontend/view_shading.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <climits>
#include <cstddef>

namespace didodadud {

bool ViewBuffers::upload(const ViewModel& model) {
    clear();
    if (model.vertices.empty())
        return true;
    const std::size_t bytes = model.vertices.size() * sizeof(ViewVertex);
    if (bytes > std::size_t(INT_MAX) || !buffer_.create())
        return false;
    buffer_.bind();
    buffer_.allocate(model.vertices.data(), static_cast<int>(bytes));
    buffer_.release();
    parts_ = model.parts;
    return true;
}

void ViewBuffers::clear() {
    buffer_.destroy();
    parts_.clear();
}

void ViewBuffers::draw(ViewShading& shading) {
    if (empty())
        return;
    QOpenGLFunctions& gl = *QOpenGLContext::currentContext()->functions();
    buffer_.bind();
    gl.glEnableVertexAttribArray(shading.positionLocation());
    gl.glEnableVertexAttribArray(shading.normalLocation());
    gl.glVertexAttribPointer(shading.positionLocation(), 3, GL_FLOAT, GL_FALSE, sizeof(ViewVertex),
                             reinterpret_cast<const void*>(offsetof(ViewVertex, position)));
    gl.glVertexAttribPointer(shading.normalLocation(), 3, GL_BYTE, GL_TRUE, sizeof(ViewVertex),
                             reinterpret_cast<const void*>(offsetof(ViewVertex, normal)));
    for (const ViewPart& part : parts_) {
        shading.setColour(objectColour(part.object));
        gl.glDrawArrays(GL_TRIANGLES, static_cast<GLint>(part.first), static_cast<GLsizei>(part.count));
    }
    gl.glDisableVertexAttribArray(shading.normalLocation());
    gl.glDisableVertexAttribArray(shading.positionLocation());
    buffer_.release();
}

} // namespace didodadud
