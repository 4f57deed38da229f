#pragma once

#include "frontend/view_buffers.h"
#include "frontend/view_camera.h"
#include "frontend/view_scene.h"
#include "frontend/view_shading.h"

#include <QOpenGLWidget>
#include <QTimer>

#include <memory>
#include <string>

namespace didodadud {

// The picture of the view (model_view.h), drawn with OpenGL: a drag
// turns the model, the wheel zooms, a double click fits the whole model in
// view, and small axes in a corner show which way is up. While the user
// turns or zooms a large model the view draws its coarse model, and the
// full one once the button is let go or the wheel has rested a moment; a
// new large model shows first as its coarse model, then whole at once.
// The geometry goes to the graphics memory at the next frame; the view then
// frees its own copy.
class ModelCanvas : public QOpenGLWidget {
    Q_OBJECT

  public:
    explicit ModelCanvas(QWidget* parent = nullptr);
    // Whether the canvas can draw here: the platform puts OpenGL widgets on
    // screen and gives an OpenGL context. Asked once, without a word on
    // standard error when it cannot.
    static bool available();
    ~ModelCanvas() override;

    // Shows the scene of a run of the input named `input`. A scene of the
    // input shown last keeps the turn and zoom it had; one of another input
    // starts at the starting turn, fitted.
    void showScene(std::unique_ptr<ViewScene> scene, const std::string& input);
    // Shows nothing, as after a run that failed; the camera stays.
    void clear();

    ViewCamera& camera() { return camera_; }
    // Fits the whole model in view.
    void fit();

  signals:
    // A frame was drawn: of the coarse model while the model turns or as a
    // new large model's first frame, or of the full one (or of nothing).
    void frameDrawn(bool coarse);

  protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void warmUp();
    void uploadPending();
    void drawFullNext();
    void freeBuffers();
    bool turning() const { return dragging_ || wheeling_; }

    ViewCamera camera_;
    ViewShading shading_;
    bool shadingReady_ = false;
    std::unique_ptr<ViewScene> pending_;
    ViewBuffers full_;
    ViewBuffers coarse_;
    double radius_ = 1.0;
    std::string input_;
    bool dragging_ = false;
    bool wheeling_ = false;
    bool freshScene_ = false; // pending_ is a scene none of which is uploaded yet
    bool previewing_ = false; // the next frame is a new model's first, of its coarse model
    QPointF lastPosition_;
    QTimer wheelRest_;
};

} // namespace didodadud
