/*
 * Holds the 3D picture of a run's objects: each call goes on to the OpenGL canvas when the display
 * allowed one, and hasModel is tracked either way.
 */
#include "frontend/model_view.h"

#include "frontend/model_canvas.h"
#include "frontend/view_scene.h"

#include <QPainter>
#include <QResizeEvent>

namespace didodadud {

ModelView::ModelView(QWidget* parent) : QWidget(parent) {
    // Without OpenGL no canvas is made, and paintEvent then draws the notice instead.
    if (!ModelCanvas::available())
        return;
    canvas_ = new ModelCanvas(this);
    canvas_->setObjectName("ModelCanvas");
}

void ModelView::showScene(std::unique_ptr<ViewScene> scene, const std::string& input) {
    hasModel_ = true;
    if (canvas_)
        canvas_->showScene(std::move(scene), input);
}

void ModelView::clear() {
    hasModel_ = false;
    if (canvas_)
        canvas_->clear();
}

void ModelView::fit() {
    if (canvas_)
        canvas_->fit();
}

void ModelView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The canvas is kept covering the whole view by hand.
    if (canvas_)
        canvas_->setGeometry(rect());
}

void ModelView::paintEvent(QPaintEvent*) {
    if (canvas_)
        return;
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, "This display has no OpenGL: the 3D view is off.");
}

} // namespace didodadud
