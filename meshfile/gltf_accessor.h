#pragma once

#include "meshfile/gltf_file.h"
#include "core/object.h"
#include "pool/uv_pool.h"

#include <cstddef>
#include <cstdint>

namespace trevla {

// Checked access to the elements of one accessor. open() succeeds only when
// every element lies inside its buffer view and the view inside its buffer,
// so the reads after it never leave the buffer.
class AccessorData {
  public:
    // What the accessor must hold: float VEC3 (POSITION, NORMAL), VEC2 of
    // floats or of normalized unsigned bytes or shorts (TEXCOORD_0), or
    // SCALAR indices of 8, 16 or 32 unsigned bits.
    enum class Role { Vectors, TexCoords, Indices };

    // Checks accessor `index` for `role`; `what` names its use in messages.
    // Reports and returns false on a missing, unsupported or bad accessor.
    bool open(const GltfFile& file, int index, Role role, const char* what);

    std::size_t count() const { return count_; }
    // Element i as three float32 values widened exactly; i < count().
    Vector vector(std::size_t i) const;
    // Element i of a TexCoords accessor as its two values, normalized
    // integers as fractions of their largest value; i < count().
    Uv uv(std::size_t i) const;
    // Element i as an index; i < count().
    std::uint32_t index(std::size_t i) const;

  private:
    bool checkType(const GltfFile& file, int index, Role role, const char* what);
    bool checkComponents(const GltfFile& file, const tinygltf::Accessor& accessor, int index, Role role,
                         const char* what);
    bool checkTexCoordComponents(const GltfFile& file, const tinygltf::Accessor& accessor, int index,
                                 const char* what);
    bool checkRange(const GltfFile& file, int index);

    const unsigned char* base_ = nullptr; // null: no buffer view, all zeros
    std::size_t stride_ = 0;
    std::size_t count_ = 0;
    unsigned componentSize_ = 4;
    unsigned components_ = 3;
    bool normalized_ = false;
};

} // namespace trevla
