/*
 * Keeps a view model in two OpenGL buffers and draws it part by part in each object's colour.
 * Upload and clear keep the buffers and the parts together, so an empty parts list means nothing
 * is drawn; draw needs a current context and the shading program bound.
 */
#include "frontend/view_buffers.h"

#include "frontend/view_colours.h"
#include "frontend/view_shading.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace didodadud {

namespace {

// Fills a buffer with the items; false when there are too
// many bytes for the driver's int or it has no buffer to give.
template <typename Item> bool fill(QOpenGLBuffer& buffer, const std::vector<Item>& items) {
    const std::size_t bytes = items.size() * sizeof(Item);
    // Checked before creating, so data whose byte count would overflow allocate's int never gets a
    // buffer.
    if (bytes > std::size_t(INT_MAX) || !buffer.create())
        return false;
    buffer.bind();
    buffer.allocate(items.data(), static_cast<int>(bytes));
    buffer.release();
    return true;
}

} // namespace

bool ViewBuffers::upload(const ViewModel& model) {
    clear();
    if (model.indices.empty())
        return true;
    if (!fill(vertices_, model.vertices) || !fill(indices_, model.indices)) {
        // Frees a vertex buffer already filled when the indices fail, so nothing half uploaded is
        // drawn.
        clear();
        return false;
    }
    parts_ = model.parts;
    return true;
}

void ViewBuffers::clear() {
    vertices_.destroy();
    indices_.destroy();
    parts_.clear();
}

void ViewBuffers::draw(ViewShading& shading) {
    if (empty())
        return;
    QOpenGLFunctions& gl = *QOpenGLContext::currentContext()->functions();
    vertices_.bind();
    indices_.bind();
    gl.glEnableVertexAttribArray(shading.positionLocation());
    gl.glEnableVertexAttribArray(shading.normalLocation());
    gl.glVertexAttribPointer(shading.positionLocation(), 3, GL_FLOAT, GL_FALSE, sizeof(ViewVertex),
                             reinterpret_cast<const void*>(offsetof(ViewVertex, position)));
    // Normals are signed bytes that GL scales to about -1 to 1; the padding byte is passed over by
    // the 16-byte stride.
    gl.glVertexAttribPointer(shading.normalLocation(), 3, GL_BYTE, GL_TRUE, sizeof(ViewVertex),
                             reinterpret_cast<const void*>(offsetof(ViewVertex, normal)));
    for (const ViewPart& part : parts_) {
        shading.setColour(objectColour(part.object));
        gl.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.count), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(std::uintptr_t(part.first) * sizeof(std::uint32_t)));
    }
    gl.glDisableVertexAttribArray(shading.normalLocation());
    gl.glDisableVertexAttribArray(shading.positionLocation());
    indices_.release();
    vertices_.release();
}

} // namespace didodadud
