#include "mesh/smooth_normals.h"

#include "core/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>

namespace trevla {
namespace {

Vector minus(const Vector& a, const Vector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector crossProduct(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double length(const Vector& v) {
    return std::sqrt(dot(v, v));
}

Vector negated(const Vector& v) {
    return {-v.x, -v.y, -v.z};
}

// The angle between two edges leaving a corner, given with their lengths;
// 0 when one has no length.
double angleBetween(const Vector& a, double la, const Vector& b, double lb) {
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    return std::acos(std::clamp(dot(a, b) / (la * lb), -1.0, 1.0));
}

// What the smoothing needs of a triangle: whether it has an area, its unit
// face normal and its angle at each corner (zero without an area).
struct Face {
    Vector normal;
    double angles[3] = {};
    bool area = false;
};

Face faceOf(const Mesh& mesh, std::uint32_t t) {
    Face face;
    const auto& corners = mesh.triangles.corners(t);
    const Vector p[3] = {mesh.points[corners[0]], mesh.points[corners[1]], mesh.points[corners[2]]};
    const Vector n = crossProduct(minus(p[1], p[0]), minus(p[2], p[0]));
    const double l = length(n);
    if (l == 0.0 || !std::isfinite(l))
        return face;
    face.normal = {n.x / l, n.y / l, n.z / l};
    face.area = true;
    // Each edge once: p[k] - p[j] is exactly -(p[j] - p[k]), and a negated
    // vector has the same length, so the angles keep their bits.
    const Vector edges[3] = {minus(p[1], p[0]), minus(p[2], p[1]), minus(p[0], p[2])};
    const double lengths[3] = {length(edges[0]), length(edges[1]), length(edges[2])};
    for (unsigned k = 0; k < 3; ++k) {
        const unsigned before = (k + 2) % 3;
        face.angles[k] = angleBetween(edges[k], lengths[k], negated(edges[before]), lengths[before]);
    }
    return face;
}

// The faces of the triangles met lately, each in the entry its number
// modulo the table's size picks. The triangles around a point mostly stand
// close together in the list, so most faces are worked out once although
// every corner around them asks for them, without the room of a face for
// every triangle.
class FaceCache {
  public:
    explicit FaceCache(const Mesh& mesh) : mesh_(mesh), entries_(entryCount) {}

    // The face of triangle t; the next call may overwrite it.
    const Face& operator()(std::uint32_t t) {
        Entry& entry = entries_[t & (entryCount - 1)];
        if (entry.triangle != t) {
            entry.face = faceOf(mesh_, t);
            entry.triangle = t;
        }
        return entry.face;
    }

  private:
    static constexpr std::size_t entryCount = std::size_t(1) << 14;
    struct Entry {
        std::uint32_t triangle = PointGroup::noPoint;
        Face face;
    };

    const Mesh& mesh_;
    std::vector<Entry> entries_;
};

// The bytes of the difference d between two triangle numbers: 7 bits a
// byte, lowest first, the high bit set on every byte but the last.
unsigned codeLength(std::uint32_t d) {
    unsigned bytes = 1;
    for (; d >= 0x80; d >>= 7)
        ++bytes;
    return bytes;
}

void encode(std::uint8_t* out, std::uint32_t d) {
    for (; d >= 0x80; d >>= 7)
        *out++ = static_cast<std::uint8_t>(d | 0x80);
    *out = static_cast<std::uint8_t>(d);
}

// Reads a difference written by encode and steps past it.
std::uint32_t decode(const std::uint8_t*& in) {
    std::uint32_t d = *in++;
    if (d < 0x80)
        return d;
    d &= 0x7F;
    for (unsigned shift = 7;; shift += 7) {
        const std::uint32_t byte = *in++;
        d |= (byte & 0x7F) << shift;
        if (byte < 0x80)
            return d;
    }
}

// The triangles around each point, in increasing order, each list stored
// as the differences between successive numbers (the first from 0): the
// triangles around a point mostly stand close together, so a number mostly
// takes a byte or two instead of four. The lists lie one after another in
// point order, that of point p from start_[p] to start_[p + 1].
class PointTriangles {
  public:
    // Builds the lists with scratch as a table of a number for each point,
    // which it leaves holding noPoint everywhere.
    PointTriangles(const Mesh& mesh, std::vector<std::uint32_t>& scratch);

    // The number of points with a triangle around them.
    std::uint32_t usedPoints() const { return usedPoints_; }

    // Whether test holds for one of the triangles around the point, given
    // their numbers in order up to the first it holds for.
    template <typename Test> bool any(std::uint32_t point, Test test) const {
        const std::uint8_t* byte = bytes_.data() + start_[point];
        const std::uint8_t* end = bytes_.data() + start_[point + 1];
        std::uint32_t t = 0;
        while (byte != end) {
            t += decode(byte);
            if (test(t))
                return true;
        }
        return false;
    }

    // Calls visit with the number of each triangle around the point.
    template <typename Visit> void forEach(std::uint32_t point, Visit visit) const {
        any(point, [&](std::uint32_t t) {
            visit(t);
            return false;
        });
    }

  private:
    void measureLists(const Mesh& mesh, std::vector<std::uint32_t>& last);
    void fillLists(const Mesh& mesh, std::vector<std::uint32_t>& last);
    void put(std::uint32_t point, std::uint32_t d);

    std::vector<std::uint32_t> start_;
    std::vector<std::uint8_t> bytes_;
    std::uint32_t usedPoints_ = 0;
};

// The lists are measured, then filled from their ends backwards, so the
// end each list is filled from becomes its start without a second table
// of positions.
PointTriangles::PointTriangles(const Mesh& mesh, std::vector<std::uint32_t>& scratch)
    : start_(mesh.points.size() + 1, 0) {
    scratch.assign(mesh.points.size(), 0);
    measureLists(mesh, scratch);
    fillLists(mesh, scratch);
    std::fill(scratch.begin(), scratch.end(), PointGroup::noPoint);
}

// Sets start_[p] to the end of the list of point p; last[p] follows the
// latest triangle around p. Offsets of 32 bits reach 4 GiB of lists, 280
// million triangles at the least: beyond, the smoothing stops as when
// memory runs out.
void PointTriangles::measureLists(const Mesh& mesh, std::vector<std::uint32_t>& last) {
    for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t)
        for (std::uint32_t corner : mesh.triangles.corners(t)) {
            start_[corner] += codeLength(t - last[corner]);
            last[corner] = t;
        }
    std::uint64_t end = 0;
    for (std::uint32_t& offset : start_) {
        end += offset;
        if (end > std::numeric_limits<std::uint32_t>::max())
            throw std::bad_alloc();
        offset = static_cast<std::uint32_t>(end);
    }
    bytes_.resize(end);
}

// Walks the triangles backwards: meeting triangle t around point p puts the
// difference to the triangle met before it there, last[p]; the first
// triangle of each list goes in at the end, as its difference from 0.
void PointTriangles::fillLists(const Mesh& mesh, std::vector<std::uint32_t>& last) {
    std::fill(last.begin(), last.end(), PointGroup::noPoint);
    for (std::uint32_t t = static_cast<std::uint32_t>(mesh.triangles.size()); t-- > 0;)
        for (std::uint32_t corner : mesh.triangles.corners(t)) {
            if (last[corner] != PointGroup::noPoint)
                put(corner, last[corner] - t);
            last[corner] = t;
        }
    for (std::uint32_t p = 0; p < last.size(); ++p)
        if (last[p] != PointGroup::noPoint) {
            put(p, last[p]);
            ++usedPoints_;
        }
}

void PointTriangles::put(std::uint32_t point, std::uint32_t d) {
    start_[point] -= codeLength(d);
    encode(bytes_.data() + start_[point], d);
}

// Normals this close point the same way: what rounding leaves of equal ones.
constexpr double sameDirection = 1.0 - 1e-12;

// Points with more triangles around them than this are not tried for a
// shared normal: the test compares every two of them.
constexpr std::size_t maxSharedTriangles = 32;

// A corner's sum, or the normal its point shares.
struct CornerSum {
    Vector sum;
    bool otherDirection = false; // a contributing triangle's normal differs from the triangle's own
    bool everyTriangle = true;   // every triangle with an area around the point contributes
    bool shares = false;         // every corner around the point takes every triangle with an area
    bool pooled = false;         // the point's shared normal is pooled; sum and otherDirection are not worked out
};

// A triangle whose normals are worked out and wait to be pooled.
struct WaitingTriangle {
    std::uint32_t triangle = PointGroup::noPoint;
    PointTriple points;
    CornerSum corners[3];
    Vector normals[3];
};

// Smooths the triangles one at a time, in order. A triangle's new normals
// are pooled once the next smoothed triangle is worked out, their slots in
// the pool fetched meanwhile, so that the searches find them at hand. The
// pooling keeps the order of the triangles; a point whose normal waits is
// marked as shared already, so that later corners there take it as they
// would once it is pooled.
class Smoother {
  public:
    Smoother(Mesh& mesh, double degrees, const std::vector<std::uint32_t>* groups);
    void smooth(std::uint32_t t);
    // Pools the normals still waiting.
    void finish();

  private:
    // The mark of a point whose shared normal waits to be pooled.
    static constexpr std::uint32_t waiting = PointGroup::noPoint - 1;

    void await(std::uint32_t t, const PointTriple& points, const CornerSum* corners, const Vector* normals);
    bool takesPart(std::uint32_t t) const;
    CornerSum cornerAt(std::uint32_t t, const Vector& own, std::uint32_t point);
    CornerSum sumAround(std::uint32_t t, const Vector& own, std::uint32_t point);
    bool takenWithinOneAnother() const;
    bool anyOtherDirection(const Vector& own, const PointTriple& points, const CornerSum* corners);
    bool differsAround(const Vector& own, std::uint32_t point);
    std::uint32_t pool(const Vector& normal, const CornerSum& corner, std::uint32_t point);
    void reserveNormals();

    Mesh& mesh_;
    const std::vector<std::uint32_t>* groups_;
    const double cosLimit_;
    // For each point whose corners all take every triangle with an area
    // around it, and so share one sum, the normal pooled for that sum once a
    // corner there was smoothed; noPoint before, and for the other points.
    // It is the table the lists around the points were built with. Empty
    // with -e, whose pool may answer a normal asked again with another point
    // once others arrived: it is asked each time.
    std::vector<std::uint32_t> shared_;
    const PointTriangles around_;
    FaceCache faces_;
    // The face normals the latest sumAround took.
    std::vector<Vector> taken_;
    bool reserved_ = false;
    WaitingTriangle waiting_;
};

Smoother::Smoother(Mesh& mesh, double degrees, const std::vector<std::uint32_t>* groups)
    : mesh_(mesh), groups_(groups), cosLimit_(std::cos(degrees * std::numbers::pi / 180.0)), around_(mesh, shared_),
      faces_(mesh) {
    if (settings.useEpsilon)
        std::vector<std::uint32_t>().swap(shared_);
}

bool Smoother::takesPart(std::uint32_t t) const {
    return !mesh_.triangles.smooth(t) && !(groups_ && (*groups_)[t] == 0);
}

void Smoother::smooth(std::uint32_t t) {
    if (!takesPart(t))
        return;
    const Face& face = faces_(t);
    if (!face.area)
        return;
    const Vector own = face.normal;
    const PointTriple& points = mesh_.triangles.corners(t);
    CornerSum corners[3];
    Vector normals[3];
    for (unsigned k = 0; k < 3; ++k) {
        corners[k] = cornerAt(t, own, points[k]);
        if (corners[k].pooled)
            continue;
        const double l = length(corners[k].sum);
        if (l == 0.0)
            return;
        normals[k] = {corners[k].sum.x / l, corners[k].sum.y / l, corners[k].sum.z / l};
    }
    if (!anyOtherDirection(own, points, corners))
        return;
    await(t, points, corners, normals);
}

// Marks the points whose corners share the triangle's new normals, fetches
// the normals' slots, pools the triangle that waited before, and lets this
// one wait.
void Smoother::await(std::uint32_t t, const PointTriple& points, const CornerSum* corners, const Vector* normals) {
    for (unsigned k = 0; k < 3; ++k) {
        if (corners[k].pooled)
            continue;
        reserveNormals();
        mesh_.prefetchPoint(normals[k], 1);
        if (corners[k].shares && !shared_.empty())
            shared_[points[k]] = waiting;
    }
    finish();
    waiting_.triangle = t;
    waiting_.points = points;
    std::copy(corners, corners + 3, waiting_.corners);
    std::copy(normals, normals + 3, waiting_.normals);
}

void Smoother::finish() {
    if (waiting_.triangle == PointGroup::noPoint)
        return;
    PointTriple pooled;
    for (unsigned k = 0; k < 3; ++k)
        pooled[k] = pool(waiting_.normals[k], waiting_.corners[k], waiting_.points[k]);
    mesh_.triangles.setNormals(waiting_.triangle, pooled);
    ++mesh_.smoothCount;
    waiting_.triangle = PointGroup::noPoint;
}

CornerSum Smoother::cornerAt(std::uint32_t t, const Vector& own, std::uint32_t point) {
    if (!shared_.empty() && shared_[point] != PointGroup::noPoint) {
        CornerSum pooled;
        pooled.pooled = true;
        return pooled;
    }
    CornerSum corner = sumAround(t, own, point);
    corner.shares = corner.everyTriangle && takenWithinOneAnother();
    return corner;
}

// The sum runs over the triangles around the point in their order, so
// every corner whose sum takes the same triangles gets the same bits.
CornerSum Smoother::sumAround(std::uint32_t t, const Vector& own, std::uint32_t point) {
    CornerSum result;
    taken_.clear();
    around_.forEach(point, [&](std::uint32_t u) {
        const Face& face = faces_(u);
        if (!face.area)
            return;
        const double alignment = dot(face.normal, own);
        if ((groups_ && (*groups_)[u] != (*groups_)[t]) || alignment < cosLimit_) {
            result.everyTriangle = false;
            return;
        }
        const auto& corners = mesh_.triangles.corners(u);
        const unsigned k = (corners[1] == point) + 2 * (corners[2] == point);
        const double w = face.angles[k];
        result.sum = {result.sum.x + w * face.normal.x, result.sum.y + w * face.normal.y,
                      result.sum.z + w * face.normal.z};
        result.otherDirection |= alignment < sameDirection;
        taken_.push_back(face.normal);
    });
    return result;
}

// Whether every corner around the point would take every triangle the
// latest sum took: each of their normals lies within the limit of each
// (itself included, as a corner's own triangle is tested like the others).
bool Smoother::takenWithinOneAnother() const {
    if (taken_.size() > maxSharedTriangles)
        return false;
    for (std::size_t i = 0; i < taken_.size(); ++i)
        for (std::size_t j = 0; j <= i; ++j)
            if (dot(taken_[i], taken_[j]) < cosLimit_)
                return false;
    return true;
}

// Corners summed in full tell their own; a pooled shared normal's is worked
// out only when no other corner told one.
bool Smoother::anyOtherDirection(const Vector& own, const PointTriple& points, const CornerSum* corners) {
    for (unsigned k = 0; k < 3; ++k)
        if (!corners[k].pooled && corners[k].otherDirection)
            return true;
    for (unsigned k = 0; k < 3; ++k)
        if (corners[k].pooled && differsAround(own, points[k]))
            return true;
    return false;
}

// Whether a triangle with an area around a point with a shared normal,
// which all contribute, faces another way than own.
bool Smoother::differsAround(const Vector& own, std::uint32_t point) {
    return around_.any(point, [&](std::uint32_t u) {
        const Face& face = faces_(u);
        return face.area && dot(face.normal, own) < sameDirection;
    });
}

// The normal a point shares is pooled once; its other corners take its number.
std::uint32_t Smoother::pool(const Vector& normal, const CornerSum& corner, std::uint32_t point) {
    if (corner.pooled)
        return shared_[point];
    const std::uint32_t number = mesh_.addPoint(normal, 1);
    if (corner.shares && !shared_.empty())
        shared_[point] = number;
    return number;
}

// A smooth surface has about one normal for each point: the pool takes room
// for as many at its first, instead of doubling its room (and holding both)
// while the tables of the smoothing are held too.
void Smoother::reserveNormals() {
    if (reserved_)
        return;
    mesh_.reserveSet(1, around_.usedPoints());
    reserved_ = true;
}

} // namespace

// The corners are all pooled: their weld index goes before the smoothing
// takes its room.
void smoothFlatTriangles(Mesh& mesh, double degrees, const std::vector<std::uint32_t>* groups) {
    mesh.closeSet(0);
    Smoother smoother(mesh, degrees, groups);
    for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t)
        smoother.smooth(t);
    smoother.finish();
}

} // namespace trevla
