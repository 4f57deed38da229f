/*
 * Builds the full model of a run's objects, adding a coarse one only above the triangle limit.
 */
#include "frontend/view_scene.h"

#include "frontend/coarse_model.h"

namespace didodadud {

ViewScene makeViewScene(const trevla::ObjectList& objects) {
    ViewScene scene;
    scene.full = buildViewModel(objects);
    if (scene.full.drawnTriangles() > mostTurnedTriangles)
        scene.coarse = coarseModel(scene.full, coarseTriangles);
    return scene;
}

} // namespace didodadud
