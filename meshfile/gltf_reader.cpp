/*
 * Turns a loaded glTF model into meshes. readGltf loads the file, collects placements, and hands
 * each placed mesh to readPlacement. readPlacement checks every primitive's mode and either counts
 * it as skipped (points and lines) or reads it through readPrimitive. readPrimitive opens and
 * cross-checks the primitive's accessors into a PrimitiveData; readTriangles then walks the
 * triangles through cornerOf and vertexAt, transforms each corner with the placement's
 * PlacementTransform, and feeds it to one MeshBuilder per primitive. Any failure is reported and
 * stops the whole read.
 */
#include "meshfile/gltf_reader.h"

#include "core/messages.h"
#include "core/shown_text.h"
#include "mesh/mesh_builder.h"
#include "meshfile/gltf_accessor.h"
#include "meshfile/gltf_loader.h"
#include "meshfile/gltf_placement.h"
#include "meshfile/sibling_file.h"

#include <cmath>

namespace trevla {
namespace {

// Where a primitive stands in the file, for messages.
struct PrimitiveName {
    int mesh;
    unsigned primitive;
};

// The checked accessors of one triangle primitive.
struct PrimitiveData {
    AccessorData positions;
    AccessorData normals;
    AccessorData uvs;
    AccessorData indices;
    int indicesAccessor = -1;
    bool smooth = false;
    bool textured = false;
    int mode = TINYGLTF_MODE_TRIANGLES;

    // Indexed primitives take their vertex sequence from the indices accessor; others take it from
    // POSITION in order.
    std::size_t vertexCount() const { return indicesAccessor != -1 ? indices.count() : positions.count(); }
};

bool isTriangleMode(int mode) {
    return mode == TINYGLTF_MODE_TRIANGLES || mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
           mode == TINYGLTF_MODE_TRIANGLE_FAN;
}

bool isPointOrLineMode(int mode) {
    return mode >= TINYGLTF_MODE_POINTS && mode <= TINYGLTF_MODE_LINE_STRIP;
}

// attributes.at throws on a missing name, so callers check that the attribute exists first:
// POSITION in openPrimitive, the others by count.
bool openAttribute(const GltfFile& file, const tinygltf::Primitive& primitive, const char* name, AccessorData& data) {
    return data.open(file, primitive.attributes.at(name), AccessorData::Role::Vectors, name);
}

bool openNormals(const GltfFile& file, const tinygltf::Primitive& primitive, PrimitiveData& data) {
    // Without a NORMAL attribute the primitive is flat. With one, its count must equal POSITION's,
    // so any vertex index that passes vertexAt is also valid for normals.
    data.smooth = primitive.attributes.count("NORMAL") != 0;
    if (!data.smooth)
        return true;
    if (!openAttribute(file, primitive, "NORMAL", data.normals))
        return false;
    if (data.normals.count() == data.positions.count())
        return true;
    reportError("Error in %s: the NORMAL accessor %d has %u elements, the POSITION accessor %d %u\n", file.name,
                primitive.attributes.at("NORMAL"), static_cast<unsigned long long>(data.normals.count()),
                primitive.attributes.at("POSITION"), static_cast<unsigned long long>(data.positions.count()));
    return false;
}

// TEXCOORD_0, one pair per vertex, when the primitive has it.
bool openTexCoords(const GltfFile& file, const tinygltf::Primitive& primitive, PrimitiveData& data) {
    data.textured = primitive.attributes.count("TEXCOORD_0") != 0;
    if (!data.textured)
        return true;
    const int accessor = primitive.attributes.at("TEXCOORD_0");
    if (!data.uvs.open(file, accessor, AccessorData::Role::TexCoords, "TEXCOORD_0"))
        return false;
    if (data.uvs.count() == data.positions.count())
        return true;
    reportError("Error in %s: the TEXCOORD_0 accessor %d has %u elements, the POSITION accessor %d %u\n", file.name,
                accessor, static_cast<unsigned long long>(data.uvs.count()), primitive.attributes.at("POSITION"),
                static_cast<unsigned long long>(data.positions.count()));
    return false;
}

bool openPrimitive(const GltfFile& file, const tinygltf::Primitive& primitive, PrimitiveName where,
                   PrimitiveData& data) {
    if (primitive.attributes.count("POSITION") == 0) {
        reportError("Error in %s: primitive %u of mesh %d has no POSITION\n", file.name, where.primitive, where.mesh);
        return false;
    }
    data.mode = primitive.mode;
    data.indicesAccessor = primitive.indices;
    // POSITION is opened first because openNormals and openTexCoords compare their counts against
    // it. The indices accessor is optional; -1 means the vertices are used in order.
    if (!openAttribute(file, primitive, "POSITION", data.positions) || !openNormals(file, primitive, data) ||
        !openTexCoords(file, primitive, data))
        return false;
    return data.indicesAccessor == -1 ||
           data.indices.open(file, data.indicesAccessor, AccessorData::Role::Indices, "indices");
}

// Plain triangles take three vertices each and drop any remainder; strips and fans make one
// triangle per vertex after the first two. With 5 vertices that gives 1 triangle, or 3 as a strip
// or fan.
std::size_t triangleCount(const PrimitiveData& data) {
    const std::size_t n = data.vertexCount();
    if (data.mode == TINYGLTF_MODE_TRIANGLES)
        return n / 3;
    return n < 3 ? 0 : n - 2;
}

// Corner k of triangle t, as a position in the vertex list, in glTF's
// orientation rules for strips and fans.
std::size_t cornerOf(int mode, std::size_t t, unsigned k) {
    // Fan triangle t is (t+1, t+2, 0), so t = 0 gives (1, 2, 0). Strip triangles alternate: even t
    // gives (t, t+1, t+2), and odd t swaps the last two, so t = 1 gives (1, 3, 2).
    if (mode == TINYGLTF_MODE_TRIANGLES)
        return 3 * t + k;
    if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
        return k == 2 ? 0 : t + 1 + k;
    static const unsigned odd[3] = {0, 2, 1};
    return t + (t % 2 == 0 ? k : odd[k]);
}

bool vertexAt(const GltfFile& file, const PrimitiveData& data, std::size_t position, std::uint32_t& vertex) {
    // Without indices, the corner's position is the vertex itself. triangleCount keeps every
    // corner from cornerOf below vertexCount, which is positions.count() here.
    if (data.indicesAccessor == -1) {
        vertex = static_cast<std::uint32_t>(position);
        return true;
    }
    vertex = data.indices.index(position);
    // Indices come from the file and are checked against the POSITION count, which also bounds
    // NORMAL and TEXCOORD_0.
    if (vertex < data.positions.count())
        return true;
    reportError("Error in %s: index %u of the indices accessor %d is outside the %u vertices\n", file.name, vertex,
                data.indicesAccessor, static_cast<unsigned long long>(data.positions.count()));
    return false;
}

bool isFinite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Fills the corner (and normal) of one triangle corner into its slot.
bool placeCorner(const PrimitiveData& data, const PlacementTransform& transform, std::uint32_t vertex, unsigned slot,
                 Vector* vectors) {
    // Flat triangles use slots 0 to 2 of vectors for positions. Smooth ones interleave, with the
    // position at 2*slot and its normal at 2*slot+1.
    if (!data.smooth) {
        vectors[slot] = transform.point(data.positions.vector(vertex));
        return isFinite(vectors[slot]);
    }
    vectors[2 * slot] = transform.point(data.positions.vector(vertex));
    vectors[2 * slot + 1] = transform.normal(data.normals.vector(vertex));
    return isFinite(vectors[2 * slot]) && isFinite(vectors[2 * slot + 1]);
}

// glTF puts the origin of an image at its top left, POV-Ray's uv_mapping at
// its bottom left.
Uv povUv(const Uv& uv) {
    // For example, v = 0.25 becomes 0.75; u is unchanged.
    return {uv.u, 1.0 - uv.v};
}

bool readTriangles(const GltfFile& file, const PrimitiveData& data, const PlacementTransform& transform,
                   PrimitiveName where, MeshBuilder& builder) {
    // A mirroring placement reverses the winding, so corners 1 and 2 trade slots to restore it;
    // corner 0 stays put.
    static const unsigned mirrored[3] = {0, 2, 1};
    Vector vectors[6];
    Uv uvs[3];
    const std::size_t count = triangleCount(data);
    builder.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        for (unsigned k = 0; k < 3; ++k) {
            std::uint32_t vertex = 0;
            if (!vertexAt(file, data, cornerOf(data.mode, t, k), vertex))
                return false;
            const unsigned slot = transform.mirrors() ? mirrored[k] : k;
            if (!placeCorner(data, transform, vertex, slot, vectors)) {
                reportError("Error in %s: primitive %u of mesh %d has a value that is not a finite number\n", file.name,
                            where.primitive, where.mesh);
                return false;
            }
            if (data.textured)
                uvs[slot] = povUv(data.uvs.uv(vertex));
        }
        // The triangle goes to the builder once all three corners are filled; uvs is passed only
        // when the primitive has TEXCOORD_0.
        builder.takeTriangle(vectors, data.smooth, data.textured ? uvs : nullptr);
    }
    return true;
}

// The name of the file a texture's image is, when it is a file beside the
// glTF file; empty for an image inside the file (a buffer view or a data:
// URI), which is not extracted.
std::string imageFileOf(const GltfFile& file, int texture) {
    const auto& model = file.model;
    // Texture and image references are range-checked, so a bad one gives an empty name and the
    // material keeps its colour.
    if (texture < 0 || static_cast<std::size_t>(texture) >= model.textures.size())
        return {};
    const int source = model.textures[static_cast<std::size_t>(texture)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= model.images.size())
        return {};
    const std::string& uri = model.images[static_cast<std::size_t>(source)].uri;
    // The uri is kept only when isRelativeInside accepts it; otherwise the image counts as inside
    // the file.
    return isRelativeInside(uri) ? uri : std::string();
}

// A primitive's material: base colour and alpha, metallic and roughness, and
// the base colour's image when it is a file beside the glTF file.
Material materialOf(const GltfFile& file, int index) {
    const tinygltf::Material& source = file.model.materials[static_cast<std::size_t>(index)];
    const auto& pbr = source.pbrMetallicRoughness;
    Material m;
    // An unnamed material is named by its index, so material 3 becomes "material3".
    m.name = source.name.empty() ? "material" + std::to_string(index) : source.name;
    // A baseColorFactor of other than four numbers leaves Material's own colour and opacity.
    if (pbr.baseColorFactor.size() == 4) {
        m.colour = {pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2]};
        m.opacity = pbr.baseColorFactor[3];
    }
    m.metallic = pbr.metallicFactor;
    m.roughness = pbr.roughnessFactor;
    const int texture = pbr.baseColorTexture.index;
    m.image = imageFileOf(file, texture);
    // The note appears only when a texture was named but no file beside the glTF file could be
    // given for it.
    if (texture >= 0 && m.image.empty())
        printMessage("The image of material %s in %s is inside the file and not extracted; its colour stands.\n",
                     shownFileName(m.name), file.name);
    return m;
}

void useMaterialOf(const GltfFile& file, const tinygltf::Primitive& primitive, MeshBuilder& builder) {
    // With no material (-1) or an index out of range, useMaterial is not called.
    if (primitive.material < 0 || static_cast<std::size_t>(primitive.material) >= file.model.materials.size())
        return;
    const Material m = materialOf(file, primitive.material);
    builder.useMaterial(&m);
}

bool readPrimitive(const GltfFile& file, const tinygltf::Primitive& primitive, PrimitiveName where,
                   const PlacementTransform& transform, std::vector<std::unique_ptr<Object>>& objects) {
    PrimitiveData data;
    if (!openPrimitive(file, primitive, where, data))
        return false;
    // Each primitive becomes its own mesh, named after its glTF mesh.
    MeshBuilder builder(objects);
    builder.start();
    builder.setName(file.model.meshes[static_cast<std::size_t>(where.mesh)].name);
    useMaterialOf(file, primitive, builder);
    if (!readTriangles(file, data, transform, where, builder))
        return false;
    builder.finish();
    return true;
}

bool checkMode(const GltfFile& file, const tinygltf::Primitive& primitive, PrimitiveName where) {
    if (isTriangleMode(primitive.mode) || isPointOrLineMode(primitive.mode))
        return true;
    reportError("Error in %s: primitive %u of mesh %d has the unknown mode %d\n", file.name, where.primitive,
                where.mesh, primitive.mode);
    return false;
}

bool readPlacement(const GltfFile& file, const Placement& placement, unsigned& skipped,
                   std::vector<std::unique_ptr<Object>>& objects) {
    const PlacementTransform transform(placement.matrix);
    const auto& primitives = file.model.meshes[static_cast<std::size_t>(placement.mesh)].primitives;
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        const PrimitiveName where{placement.mesh, static_cast<unsigned>(i)};
        // Modes are checked primitive by primitive, so an unknown mode stops the read after
        // earlier primitives of this mesh have already been appended.
        if (!checkMode(file, primitives[i], where))
            return false;
        // Points and lines have no surface. They are counted in skipped, which runs across all
        // placements and is reported once by readGltf.
        if (isPointOrLineMode(primitives[i].mode))
            ++skipped;
        else if (!readPrimitive(file, primitives[i], where, transform, objects))
            return false;
    }
    return true;
}

} // namespace

bool readGltf(InputSource& source, std::vector<std::unique_ptr<Object>>& objects) {
    GltfFile file;
    // The name is set before loading so that every message of the load names the input.
    file.name = gltfInputName(source);
    std::vector<Placement> placements;
    // collectPlacements ensures each placement's mesh index exists, which readPlacement relies on
    // when it indexes meshes unchecked.
    if (!loadGltfModel(source, file) || !collectPlacements(file, placements))
        return false;
    unsigned skipped = 0;
    for (const Placement& placement : placements)
        if (!readPlacement(file, placement, skipped, objects))
            return false;
    if (skipped != 0)
        printMessage("%u primitives of points or lines skipped.\n", skipped);
    return true;
}

} // namespace trevla
