#pragma once

#include <QWidget>

#include <memory>
#include <string>

namespace didodadud {

class ModelCanvas;
struct ViewScene;

// The 3D view of the objects the last run wrote (model_canvas.h draws
// them). Where the display gives no OpenGL, as on Qt's offscreen platform,
// the view says so in a line and shows nothing, and the window works as
// before.
class ModelView : public QWidget {
    Q_OBJECT

  public:
    explicit ModelView(QWidget* parent = nullptr);

    // Shows the scene of a run of the input named `input`; a new input is
    // fitted at the starting turn, the input shown last keeps its turn.
    void showScene(std::unique_ptr<ViewScene> scene, const std::string& input);
    // Shows nothing, as after a run that failed.
    void clear();
    bool hasModel() const { return hasModel_; }
    // Fits the whole model in view.
    void fit();
    // The OpenGL picture; null where there is none.
    ModelCanvas* canvas() const { return canvas_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    ModelCanvas* canvas_ = nullptr;
    bool hasModel_ = false;
};

} // namespace didodadud
