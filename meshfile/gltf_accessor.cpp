/*
 * Checks a glTF accessor against the role the caller names, then against its buffer view and
 * buffer, and reads its elements as vectors, texture coordinate pairs or indices. open runs the
 * type checks first, and they set the component size and count. The range check comes after and
 * uses them to find the stride, element count and base pointer. The element readers rely on all of
 * these, so they are valid only after open has returned true.
 */
#include "meshfile/gltf_accessor.h"

#include "core/messages.h"

#include <bit>
#include <limits>

namespace trevla {
namespace {

// Builds the value least significant byte first; size is 1, 2 or 4 for every caller here.
std::uint32_t littleEndian(const unsigned char* p, unsigned size) {
    std::uint32_t value = 0;
    for (unsigned k = 0; k < size; ++k)
        value |= static_cast<std::uint32_t>(p[k]) << (8 * k);
    return value;
}

// Reads a little-endian float32; widening it to double is exact.
double widened(const unsigned char* p) {
    return static_cast<double>(std::bit_cast<float>(littleEndian(p, 4)));
}

// Byte width of an unsigned glTF component type, or 0 for any other type, which callers treat as
// unsupported.
unsigned indexSize(int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return 4;
    default:
        return 0;
    }
}

// The end of the last element, false when it does not fit in a size_t.
bool lastElementEnd(std::size_t offset, std::size_t count, std::size_t stride, std::size_t size, std::size_t& end) {
    // count - 1 wraps when count is 0, so the caller asks only when count is above 0.
    std::size_t span = 0;
    return !__builtin_mul_overflow(count - 1, stride, &span) && !__builtin_add_overflow(span, offset, &end) &&
           !__builtin_add_overflow(end, size, &end);
}

} // namespace

bool AccessorData::open(const GltfFile& file, int index, Role role, const char* what) {
    return checkType(file, index, role, what) && checkRange(file, index);
}

bool AccessorData::checkType(const GltfFile& file, int index, Role role, const char* what) {
    const auto& accessors = file.model.accessors;
    if (index < 0 || static_cast<std::size_t>(index) >= accessors.size()) {
        reportError("Error in %s: the %s accessor %d does not exist\n", file.name, what, index);
        return false;
    }
    const tinygltf::Accessor& accessor = accessors[static_cast<std::size_t>(index)];
    if (accessor.sparse.isSparse) {
        reportError("Error in %s: accessor %d is sparse; sparse accessors are not supported\n", file.name, index);
        return false;
    }
    if (!checkComponents(file, accessor, index, role, what))
        return false;
    const int type = role == Role::Vectors     ? TINYGLTF_TYPE_VEC3
                     : role == Role::TexCoords ? TINYGLTF_TYPE_VEC2
                                               : TINYGLTF_TYPE_SCALAR;
    if (accessor.type == type)
        return true;
    reportError("Error in %s: the %s accessor %d is not of type %s\n", file.name, what, index,
                role == Role::Vectors     ? "VEC3"
                : role == Role::TexCoords ? "VEC2"
                                          : "SCALAR");
    return false;
}

bool AccessorData::checkComponents(const GltfFile& file, const tinygltf::Accessor& accessor, int index, Role role,
                                   const char* what) {
    // Set for every role before any check can fail, because checkRange computes the element size
    // from it.
    components_ = role == Role::Vectors ? 3 : role == Role::TexCoords ? 2 : 1;
    if (role == Role::TexCoords)
        return checkTexCoordComponents(file, accessor, index, what);
    if (role == Role::Vectors) {
        // Positions and normals are always read as float32, so the size is fixed at 4 bytes.
        componentSize_ = 4;
        if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT && !accessor.normalized)
            return true;
        reportError("Error in %s: the %s accessor %d holds quantized or normalized integers "
                    "(KHR_mesh_quantization), which are not supported\n",
                    file.name, what, index);
        return false;
    }
    // Index width comes from the component type; normalized index types are refused.
    componentSize_ = indexSize(accessor.componentType);
    if (componentSize_ != 0 && !accessor.normalized)
        return true;
    reportError("Error in %s: the %s accessor %d does not hold unsigned integers of 8, 16 or 32 bits\n", file.name,
                what, index);
    return false;
}

bool AccessorData::checkTexCoordComponents(const GltfFile& file, const tinygltf::Accessor& accessor, int index,
                                           const char* what) {
    normalized_ = accessor.normalized;
    const int type = accessor.componentType;
    // Floats take 4 bytes; other unsigned types take 1, 2 or 4.
    componentSize_ = type == TINYGLTF_COMPONENT_TYPE_FLOAT ? 4 : indexSize(type);
    const bool usable = normalized_ ? (componentSize_ == 1 || componentSize_ == 2) : componentSize_ == 4;
    // The size test alone lets an unnormalized 32-bit unsigned integer through along with the
    // float. The comparison with normalized_ refuses it, so only unnormalized floats and
    // normalized bytes or shorts pass.
    if (usable && (type == TINYGLTF_COMPONENT_TYPE_FLOAT) != normalized_)
        return true;
    reportError("Error in %s: the %s accessor %d holds neither floats nor normalized unsigned bytes or shorts\n",
                file.name, what, index);
    return false;
}

bool AccessorData::checkRange(const GltfFile& file, int index) {
    const tinygltf::Accessor& accessor = file.model.accessors[static_cast<std::size_t>(index)];
    const auto& views = file.model.bufferViews;
    if (accessor.bufferView < 0) {
        reportError("Error in %s: accessor %d has no buffer view\n", file.name, index);
        return false;
    }
    if (static_cast<std::size_t>(accessor.bufferView) >= views.size()) {
        reportError("Error in %s: buffer view %d does not exist\n", file.name, accessor.bufferView);
        return false;
    }
    const tinygltf::BufferView& view = views[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= file.model.buffers.size()) {
        reportError("Error in %s: buffer %d does not exist\n", file.name, view.buffer);
        return false;
    }
    const std::vector<unsigned char>& data = file.model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // The length is compared with the room left after the offset, so offset plus length cannot
    // overflow.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
        reportError("Error in %s: buffer view %d reaches past the end of buffer %d\n", file.name, accessor.bufferView,
                    view.buffer);
        return false;
    }
    if (accessor.count > std::numeric_limits<std::uint32_t>::max()) {
        reportError("Error in %s: the count %u of accessor %d does not fit in 32 bits\n", file.name,
                    static_cast<unsigned long long>(accessor.count), index);
        return false;
    }
    const std::size_t elementSize = componentSize_ * components_;
    // tinygltf holds a stride to a multiple of 4; a stride below the element
    // would overlap the elements.
    if (view.byteStride != 0 && view.byteStride < elementSize) {
        reportError("Error in %s: buffer view %d has a byteStride of %u, less than its %u-byte elements\n", file.name,
                    accessor.bufferView, static_cast<unsigned long long>(view.byteStride),
                    static_cast<unsigned long long>(elementSize));
        return false;
    }
    // A stride of 0 means tightly packed elements; for example, a VEC2 of floats steps 8 bytes.
    stride_ = view.byteStride != 0 ? view.byteStride : elementSize;
    count_ = accessor.count;
    std::size_t end = 0;
    // For example, a view of length 44 with offset 8 and three 12-byte elements at stride 12 ends
    // at 44 and passes; a fourth element would end at 56 and fail. An empty accessor is not
    // range-checked, and its offset is left out of base_ so that base_ stays inside the view.
    if (count_ != 0 &&
        (!lastElementEnd(accessor.byteOffset, count_, stride_, elementSize, end) || end > view.byteLength)) {
        reportError("Error in %s: accessor %d reaches past the end of buffer view %d\n", file.name, index,
                    accessor.bufferView);
        return false;
    }
    base_ = data.data() + view.byteOffset + (count_ != 0 ? accessor.byteOffset : 0);
    return true;
}

Vector AccessorData::vector(std::size_t i) const {
    // This offset stays in the buffer for any i below count, because open checked the end of the
    // last element.
    const unsigned char* p = base_ + i * stride_;
    return {widened(p), widened(p + 4), widened(p + 8)};
}

Uv AccessorData::uv(std::size_t i) const {
    const unsigned char* p = base_ + i * stride_;
    if (!normalized_)
        return {widened(p), widened(p + 4)};
    // Normalized integers map 0..255 or 0..65535 onto 0..1; for example, the byte 51 gives 0.2.
    const double largest = componentSize_ == 1 ? 255.0 : 65535.0;
    return {littleEndian(p, componentSize_) / largest, littleEndian(p + componentSize_, componentSize_) / largest};
}

// Each index is read at its own width and widened to 32 bits, with no check against any vertex
// count.
std::uint32_t AccessorData::index(std::size_t i) const {
    return littleEndian(base_ + i * stride_, componentSize_);
}

} // namespace trevla
