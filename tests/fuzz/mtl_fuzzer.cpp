// Reads fuzzed material libraries and gives each material to a triangle of
// one mesh, as an OBJ file's `usemtl` would; the mesh's scene text and
// mesh2 text, texture declarations first, must read back.
#include "mesh/mesh_builder.h"
#include "meshfile/material_library.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trevla;
    fuzz::useOptions({});
    const std::vector<Material> materials = readMaterialLibrary(fuzz::textOf(data, size), "fuzz.mtl");
    Union scene;
    MeshBuilder builder(scene.objects);
    builder.start();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        builder.useMaterial(&materials[i]);
        const double z = static_cast<double>(i);
        Vector corners[3] = {{0, 0, z}, {1, 0, z}, {0, 1, z}};
        builder.takeTriangle(corners, false);
    }
    builder.finish();
    fuzz::requireSceneTextReadsBack(scene);
    return 0;
}
