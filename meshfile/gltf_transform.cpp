/*
 * Builds and applies the 4x4 transformations of glTF nodes, stored column-major. localMatrix gives
 * a node's own matrix, and multiply composes these down the tree. For one composed matrix,
 * PlacementTransform precomputes the normal matrix and whether the matrix mirrors, so that points
 * and normals can then be transformed per vertex.
 */
#include "meshfile/gltf_transform.h"

#include <cmath>

namespace trevla {
namespace {

double& at(Matrix4& m, unsigned row, unsigned column) {
    // In column-major order, element (row, column) sits at 4*column + row, so the translation
    // column occupies indices 12 to 14.
    return m[4 * column + row];
}

double at(const Matrix4& m, unsigned row, unsigned column) {
    return m[4 * column + row];
}

// Rotation by the unit quaternion (x, y, z, w) into the upper 3x3 of m.
void setRotation(Matrix4& m, const std::vector<double>& q) {
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    at(m, 0, 0) = 1 - 2 * (y * y + z * z);
    at(m, 0, 1) = 2 * (x * y - z * w);
    at(m, 0, 2) = 2 * (x * z + y * w);
    at(m, 1, 0) = 2 * (x * y + z * w);
    at(m, 1, 1) = 1 - 2 * (x * x + z * z);
    at(m, 1, 2) = 2 * (y * z - x * w);
    at(m, 2, 0) = 2 * (x * z - y * w);
    at(m, 2, 1) = 2 * (y * z + x * w);
    at(m, 2, 2) = 1 - 2 * (x * x + y * y);
}

} // namespace

Matrix4 identityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 product{};
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            for (unsigned k = 0; k < 4; ++k)
                at(product, r, c) += at(a, r, k) * at(b, k, c);
    return product;
}

// A full matrix takes precedence over the other properties. Otherwise the result is translation
// times rotation times scale: scale multiplies each rotation column, and translation fills column
// 3.
Matrix4 localMatrix(const tinygltf::Node& node) {
    Matrix4 m = identityMatrix();
    if (node.matrix.size() == 16) {
        std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
        return m;
    }
    if (node.rotation.size() == 4)
        setRotation(m, node.rotation);
    if (node.scale.size() == 3)
        for (unsigned c = 0; c < 3; ++c)
            for (unsigned r = 0; r < 3; ++r)
                at(m, r, c) *= node.scale[c];
    if (node.translation.size() == 3)
        for (unsigned r = 0; r < 3; ++r)
            at(m, r, 3) = node.translation[r];
    return m;
}

// Normals take the inverse transpose of the upper 3x3, which is its cofactor
// matrix divided by the determinant; the length goes with normalizing, the
// sign of the determinant stays.
PlacementTransform::PlacementTransform(const Matrix4& matrix) : matrix_(matrix), identity_(matrix == identityMatrix()) {
    // Entry (r, c) of normalMatrix_ is the cofactor of (r, c); the cyclic indices r1, r2, c1 and
    // c2 give each cofactor its sign without a separate term.
    double determinant = 0;
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 3; ++c) {
            const unsigned r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            normalMatrix_[3 * r + c] =
                at(matrix, r1, c1) * at(matrix, r2, c2) - at(matrix, r1, c2) * at(matrix, r2, c1);
        }
    // Expanding along row 0 gives the determinant. For a scale of (-1, 1, 1), the cofactors are
    // diag(1, -1, -1) and the determinant is -1, so the negated cofactors diag(-1, 1, 1) match the
    // inverse transpose.
    for (unsigned c = 0; c < 3; ++c)
        determinant += at(matrix, 0, c) * normalMatrix_[c];
    mirrors_ = determinant < 0;
    if (mirrors_)
        for (double& entry : normalMatrix_)
            entry = -entry;
}

Vector PlacementTransform::point(const Vector& p) const {
    // An exact identity matrix skips the arithmetic.
    if (identity_)
        return p;
    const Matrix4& m = matrix_;
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector PlacementTransform::normal(const Vector& n) const {
    if (identity_)
        return n;
    const auto& c = normalMatrix_;
    const Vector t{c[0] * n.x + c[1] * n.y + c[2] * n.z, c[3] * n.x + c[4] * n.y + c[5] * n.z,
                   c[6] * n.x + c[7] * n.y + c[8] * n.z};
    const double length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    // A degenerate matrix or a zero normal gives a zero vector, which is returned as it is instead
    // of dividing by zero.
    if (length == 0)
        return t;
    return {t.x / length, t.y / length, t.z / length};
}

} // namespace trevla
