#pragma once

#include "core/object.h"

#include <array>
#include <tiny_gltf.h>

namespace trevla {

// A 4x4 matrix in glTF's column-major order: element (row r, column c) is
// entry 4c + r.
using Matrix4 = std::array<double, 16>;

// The identity matrix.
Matrix4 identityMatrix();
// The product a·b: b applied first.
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
// The node's local transformation: its matrix, or translation · rotation ·
// scale. The lengths of the node's arrays must have been checked (0, or 16,
// 3, 4, 3).
Matrix4 localMatrix(const tinygltf::Node& node);

// Applies one placement's matrix to points and normal vectors.
class PlacementTransform {
  public:
    explicit PlacementTransform(const Matrix4& matrix);

    // True when the matrix is the identity: points and normals stay as read.
    bool identity() const { return identity_; }
    // True when the matrix mirrors, so corner order must turn to keep the
    // front side.
    bool mirrors() const { return mirrors_; }
    Vector point(const Vector& p) const;
    // The normal transformed by the inverse transpose and normalized (a null
    // vector stays null).
    Vector normal(const Vector& n) const;

  private:
    Matrix4 matrix_;
    std::array<double, 9> normalMatrix_{}; // row-major
    bool identity_;
    bool mirrors_;
};

} // namespace trevla
