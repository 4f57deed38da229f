#include "frontend/view_shading.h"

#include <QColor>

namespace didodadud {
namespace {

const char* const vertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
uniform mat4 transform;
uniform mat3 turn;
varying vec3 eyeNormal;
void main() {
    eyeNormal = turn * normal;
    gl_Position = transform * vec4(position, 1.0);
}
)";

const char* const fragmentShader = R"(
uniform vec3 colour;
varying vec3 eyeNormal;
void main() {
    float facing = abs(normalize(eyeNormal).z);
    gl_FragColor = vec4(colour * (0.2 + 0.8 * facing), 1.0);
}
)";

} // namespace

bool ViewShading::create() {
    if (!program_.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader) ||
        !program_.addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentShader) || !program_.link())
        return false;
    position_ = program_.attributeLocation("position");
    normal_ = program_.attributeLocation("normal");
    transform_ = program_.uniformLocation("transform");
    turn_ = program_.uniformLocation("turn");
    colour_ = program_.uniformLocation("colour");
    return true;
}

void ViewShading::bind(const QMatrix4x4& transform, const QMatrix3x3& directionTurn) {
    program_.bind();
    program_.setUniformValue(transform_, transform);
    program_.setUniformValue(turn_, directionTurn);
}

void ViewShading::release() {
    program_.release();
}

void ViewShading::setColour(const QColor& colour) {
    program_.setUniformValue(colour_, colour.redF(), colour.greenF(), colour.blueF());
}

} // namespace didodadud
