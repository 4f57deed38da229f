/*
 * Compiles a GLSL program that places each vertex with the camera's matrices and shades each
 * fragment by how directly its normal faces the viewer. It also exposes the attribute locations,
 * so callers can feed in positions and normals. create must succeed in a current context before
 * bind, setColour and release are used, and setColour only takes effect while the program is
 * bound.
 */
#include "frontend/view_shading.h"

#include <QColor>

namespace didodadud {
namespace {

// The eye matrix moves positions into eye space and turn moves normals there. Both reach the
// fragment shader interpolated, and projection is applied only to gl_Position.
const char* const vertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
uniform mat4 projection;
uniform mat4 eye;
uniform mat3 turn;
varying vec3 eyeNormal;
varying vec3 eyePosition;
void main() {
    eyeNormal = turn * normal;
    vec4 seen = eye * vec4(position, 1.0);
    eyePosition = seen.xyz;
    gl_Position = projection * seen;
}
)";

// A flat triangle's corners carry no normal: its face's normal is the
// cross product of how the position changes across the screen, the same
// over the whole triangle.
const char* const fragmentShader = R"(
uniform vec3 colour;
varying vec3 eyeNormal;
varying vec3 eyePosition;
void main() {
    vec3 normal = eyeNormal;
    if (dot(normal, normal) < 0.25)
        normal = cross(dFdx(eyePosition), dFdy(eyePosition));
    float facing = abs(normalize(normal).z);
    gl_FragColor = vec4(colour * (0.2 + 0.8 * facing), 1.0);
}
)";

} // namespace

bool ViewShading::create() {
    if (!program_.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader) ||
        !program_.addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentShader) || !program_.link())
        return false;
    // A name the linker dropped gets location -1, and OpenGL ignores values set there.
    position_ = program_.attributeLocation("position");
    normal_ = program_.attributeLocation("normal");
    projection_ = program_.uniformLocation("projection");
    eye_ = program_.uniformLocation("eye");
    turn_ = program_.uniformLocation("turn");
    colour_ = program_.uniformLocation("colour");
    return true;
}

void ViewShading::bind(const QMatrix4x4& projection, const QMatrix4x4& eye, const QMatrix3x3& turn) {
    program_.bind();
    program_.setUniformValue(projection_, projection);
    program_.setUniformValue(eye_, eye);
    program_.setUniformValue(turn_, turn);
}

void ViewShading::release() {
    program_.release();
}

void ViewShading::setColour(const QColor& colour) {
    // Only red, green and blue reach the vec3 uniform, so alpha is dropped; the shader always
    // writes alpha 1.
    program_.setUniformValue(colour_, colour.redF(), colour.greenF(), colour.blueF());
}

} // namespace didodadud
