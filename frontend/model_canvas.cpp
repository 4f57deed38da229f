#include "frontend/model_canvas.h"

#include "frontend/view_axes.h"
#include "frontend/view_colours.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QWheelEvent>

namespace didodadud {
namespace {

// How long the wheel must rest before the full model is drawn again.
constexpr int wheelRestMilliseconds = 300;
constexpr double pixelsPerWheelStep = 120.0;

} // namespace

// Qt's offscreen, minimal, VNC and frame buffer platforms have no place for
// an OpenGL widget, even where they could make a context.
bool ModelCanvas::available() {
    static const bool canDraw = [] {
        const QStringList withoutGlWidgets = {"offscreen", "minimal", "vnc", "linuxfb"};
        if (withoutGlWidgets.contains(QGuiApplication::platformName()))
            return false;
        QOpenGLContext probe;
        return probe.create();
    }();
    return canDraw;
}

ModelCanvas::ModelCanvas(QWidget* parent) : QOpenGLWidget(parent) {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    setFormat(format);
    wheelRest_.setSingleShot(true);
    wheelRest_.setInterval(wheelRestMilliseconds);
    connect(&wheelRest_, &QTimer::timeout, this, [this] {
        wheeling_ = false;
        update();
    });
}

// The context outlives this part of the view and says it goes only when the
// buffers are gone already.
ModelCanvas::~ModelCanvas() {
    freeBuffers();
    if (context())
        disconnect(context(), nullptr, this, nullptr);
}

void ModelCanvas::showScene(std::unique_ptr<ViewScene> scene, const std::string& input) {
    if (input != input_)
        camera_.reset();
    input_ = input;
    radius_ = scene->full.radius;
    pending_ = std::move(scene);
    freshScene_ = true;
    update();
}

void ModelCanvas::clear() {
    pending_.reset();
    previewing_ = false;
    freeBuffers();
    update();
}

void ModelCanvas::fit() {
    camera_.fit();
    update();
}

// The buffers belong to the view's context, which must be current to free
// them; without a context there are none.
void ModelCanvas::freeBuffers() {
    if (!isValid())
        return;
    makeCurrent();
    full_.clear();
    coarse_.clear();
    doneCurrent();
}

void ModelCanvas::initializeGL() {
    shadingReady_ = shading_.create();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &ModelCanvas::freeBuffers);
    if (shadingReady_)
        warmUp();
}

// The first draw with the program makes a software renderer compile it for
// the state it meets, which takes a good part of a second: one triangle is
// drawn here, when the view first shows, so the first model does not wait.
void ModelCanvas::warmUp() {
    ViewModel one;
    one.vertices.assign(3, ViewVertex{{0, 0, 0}, {0, 0, 0, 0}});
    one.vertices[1].position[0] = one.vertices[2].position[1] = 1;
    one.indices = {0, 1, 2};
    one.parts.push_back({0, 3, 0});
    ViewBuffers buffers;
    if (!buffers.upload(one))
        return;
    QOpenGLFunctions& gl = *context()->functions();
    gl.glEnable(GL_DEPTH_TEST);
    const QMatrix4x4 eye = camera_.eye(size(), 1.0);
    shading_.bind(camera_.projection(size(), 1.0), eye, eye.normalMatrix());
    buffers.draw(shading_);
    shading_.release();
    gl.glDisable(GL_DEPTH_TEST);
    gl.glFinish();
    buffers.clear();
}

// A new scene's coarse model goes to the graphics memory first, alone, for
// the first frame; its full model at the next frame.
void ModelCanvas::uploadPending() {
    if (!pending_)
        return;
    if (freshScene_) {
        freshScene_ = false;
        full_.clear();
        coarse_.upload(pending_->coarse);
        pending_->coarse = ViewModel();
        previewing_ = !coarse_.empty();
        if (previewing_)
            return;
    }
    full_.upload(pending_->full);
    pending_.reset();
}

void ModelCanvas::paintGL() {
    QOpenGLFunctions& gl = *context()->functions();
    const QColor background = viewBackground();
    gl.glClearColor(background.redF(), background.greenF(), background.blueF(), 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    uploadPending();
    const bool coarse = (turning() || previewing_) && !coarse_.empty();
    if (previewing_)
        drawFullNext();
    ViewBuffers& drawn = coarse ? coarse_ : full_;
    if (shadingReady_ && !drawn.empty()) {
        gl.glEnable(GL_DEPTH_TEST);
        const QMatrix4x4 eye = camera_.eye(size(), radius_);
        const QMatrix3x3 turn = eye.normalMatrix();
        shading_.bind(camera_.projection(size(), radius_), eye, turn);
        drawn.draw(shading_);
        shading_.release();
        gl.glDisable(GL_DEPTH_TEST);
        QPainter painter(this);
        drawViewAxes(painter, rect(), turn);
    }
    emit frameDrawn(coarse);
}

// The first frame of a large model is its coarse model: the first frame
// that draws many triangles makes a software renderer take its memory for
// them, a good part of a second, and the user sees the model meanwhile.
void ModelCanvas::drawFullNext() {
    previewing_ = false;
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void ModelCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    lastPosition_ = event->position();
}

void ModelCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    camera_.drag(event->position() - lastPosition_);
    lastPosition_ = event->position();
    update();
}

void ModelCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    update();
}

void ModelCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        fit();
}

void ModelCanvas::wheelEvent(QWheelEvent* event) {
    camera_.wheel(event->angleDelta().y() / pixelsPerWheelStep);
    wheeling_ = true;
    wheelRest_.start();
    update();
}

} // namespace didodadud
