// The view's picture, drawn by OpenGL at a fixed size and sampled at known
// places: which face stands where and how it is lit, never a stored picture.

#include "frontend/model_canvas.h"
#include "frontend/view_colours.h"
#include "view_test_support.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace didodadud {
namespace model_canvas_test {

using testing::sceneOf;

constexpr int side = 200;
constexpr int tolerance = 10; // of 255, for each colour channel

const std::string cube = testing::cubeText();

// A canvas of side × side pixels looking along +z with y up, as POV-Ray's
// camera does.
class Canvas : public ::testing::Test {
  protected:
    Canvas() {
        canvas.resize(side, side);
        canvas.camera().setTurn(QQuaternion());
    }
    QImage draw(const std::string& text, const std::vector<std::string>& words = {}) {
        canvas.showScene(std::make_unique<ViewScene>(sceneOf(text, {}, words)), "in.pov");
        canvas.camera().setTurn(QQuaternion());
        // At side × side pixels, whatever the screen's pixel ratio.
        return canvas.grabFramebuffer().scaled(side, side);
    }
    ModelCanvas canvas;
};

// The colour of object 0 lit at `cosine` between its normal and the line
// of sight, as the view lights it.
QColor lit(double cosine) {
    const QColor c = objectColour(0);
    const double light = 0.2 + 0.8 * cosine;
    return QColor(int(std::lround(c.red() * light)), int(std::lround(c.green() * light)),
                  int(std::lround(c.blue() * light)));
}

::testing::AssertionResult near(const QImage& image, int x, int y, const QColor& expected) {
    const QColor seen = image.pixelColor(x, y);
    if (std::abs(seen.red() - expected.red()) <= tolerance && std::abs(seen.green() - expected.green()) <= tolerance &&
        std::abs(seen.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << seen.name().toStdString() << ", not "
                                         << expected.name().toStdString();
}

// Turned 30° about y as -r turns it, the cube shows two faces, as POV-Ray
// draws it from in front: its front, now facing 30° to the left of the
// viewer, on the left, and its right side, 60° away, on the right; top,
// bottom and corners show the background.
TEST_F(Canvas, ACubeTurnedAboutYShowsTwoFacesLitByTheirAngles) {
    const QImage image = draw(cube, {"-r0.52359877559829887,0,0,0,0,1,0"});
    const struct {
        int x, y;
        QColor colour;
    } samples[] = {
        {60, 100, lit(0.866)},        {80, 70, lit(0.866)},        {105, 120, lit(0.866)},
        {135, 100, lit(0.5)},         {145, 120, lit(0.5)},        {5, 5, viewBackground()},
        {185, 100, viewBackground()}, {100, 25, viewBackground()}, {100, 175, viewBackground()},
    };
    for (const auto& s : samples)
        EXPECT_TRUE(near(image, s.x, s.y, s.colour));
}

// The largest step in green between neighbouring pixels across the middle
// of a sphere, away from its outline: the sphere, fitted by its box, is
// about 107 pixels across.
int largestStep(const QImage& image) {
    int largest = 0;
    const int y = side / 2 - 7; // clear of the ring of edges at the equator
    for (int x = side / 2 - 32; x < side / 2 + 32; ++x)
        largest = std::max(largest, std::abs(image.pixelColor(x + 1, y).green() - image.pixelColor(x, y).green()));
    return largest;
}

// Smooth triangles blend their normals: no step from one facet to the next;
// the same sphere of flat triangles shows its facets.
TEST_F(Canvas, ASmoothSphereShadesWithoutFacetEdges) {
    const int smoothSteps = largestStep(draw(testing::sphereText(24, true)));
    const int flatSteps = largestStep(draw(testing::sphereText(24, false)));
    EXPECT_LE(smoothSteps, 4);
    EXPECT_GE(flatSteps, 10);
}

TEST_F(Canvas, KeepsItsTurnForTheSameInputAndStartsAnewForAnother) {
    const QQuaternion turned = QQuaternion::fromAxisAndAngle(0, 1, 0, 75);
    canvas.showScene(std::make_unique<ViewScene>(sceneOf(cube)), "a.pov");
    canvas.camera().setTurn(turned);
    canvas.camera().wheel(3);
    canvas.showScene(std::make_unique<ViewScene>(sceneOf(cube, {}, {"-s2"})), "a.pov");
    EXPECT_TRUE(qFuzzyCompare(canvas.camera().turn(), turned));
    EXPECT_GT(canvas.camera().zoom(), 1.0);
    canvas.showScene(std::make_unique<ViewScene>(sceneOf(cube)), "b.pov");
    EXPECT_TRUE(qFuzzyCompare(canvas.camera().turn(), ViewCamera::startingTurn()));
    EXPECT_EQ(canvas.camera().zoom(), 1.0);
}

TEST_F(Canvas, ADragTurnsTheWheelZoomsADoubleClickFits) {
    canvas.showScene(std::make_unique<ViewScene>(sceneOf(cube)), "a.pov");
    canvas.camera().setTurn(QQuaternion());
    QTest::mousePress(&canvas, Qt::LeftButton, {}, {100, 100});
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 100), canvas.mapToGlobal(QPointF(140, 100)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&canvas, &move);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, {140, 100});
    // Sideways: a turn about the screen's vertical, which leaves y where it was.
    const QVector3D y = canvas.camera().turn().rotatedVector({0, 1, 0});
    EXPECT_NEAR(y.y(), 1.0f, 1e-5f);
    EXPECT_GT(std::abs(canvas.camera().turn().rotatedVector({1, 0, 0}).z()), 0.1f);

    QWheelEvent wheel({100, 100}, canvas.mapToGlobal(QPointF(100, 100)), {}, {0, 240}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &wheel);
    EXPECT_GT(canvas.camera().zoom(), 1.0);
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, {100, 100});
    EXPECT_EQ(canvas.camera().zoom(), 1.0);
}

// A scene with a coarse model, as a large one has: the coarse model is the
// first frame, the full one the next; a drag draws the coarse model until
// the button is let go.
TEST_F(Canvas, ALargeModelTurnsAsItsCoarseModel) {
    auto scene = std::make_unique<ViewScene>(sceneOf(testing::sphereText(24, false)));
    scene->coarse = sceneOf(cube).full;
    std::vector<bool> coarseFrames;
    QObject::connect(&canvas, &ModelCanvas::frameDrawn, [&](bool coarse) { coarseFrames.push_back(coarse); });
    canvas.showScene(std::move(scene), "large.pov");
    canvas.grabFramebuffer();
    canvas.grabFramebuffer();
    QTest::mousePress(&canvas, Qt::LeftButton, {}, {100, 100});
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 110), canvas.mapToGlobal(QPointF(120, 110)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&canvas, &move);
    canvas.grabFramebuffer();
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, {120, 110});
    canvas.grabFramebuffer();
    EXPECT_EQ(coarseFrames, (std::vector<bool>{true, false, true, false}));
}

} // namespace model_canvas_test
} // namespace didodadud
