/*
 * Turns the file's scene into a flat list of Placement records. collectPlacements picks the scene
 * and starts walkTree at each of its root nodes. walkTree keeps its own stack of Frame records,
 * and enter validates each node before its matrix is composed. One visits vector is shared across
 * all roots of the scene and records which nodes are on the current path or finished, which is how
 * cycles and nodes with two parents are caught.
 */
#include "meshfile/gltf_placement.h"

#include "core/messages.h"

namespace trevla {
namespace {

enum class Visit { NotYet, OnPath, Done };

// One stack entry: the node, its matrix composed from the root down to it, and the index of the
// next child still to visit.
struct Frame {
    int node;
    Matrix4 matrix;
    std::size_t nextChild = 0;
};

template <typename List> bool exists(const List& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// An absent property is an empty vector and passes. Anything else must hold exactly `expected`
// numbers, so a 12-number matrix fails while an omitted one is fine.
bool checkLength(const GltfFile& file, int index, const std::vector<double>& values, const char* what,
                 unsigned expected) {
    if (values.empty() || values.size() == expected)
        return true;
    reportError("Error in %s: node %d has a %s of %u numbers, %u expected\n", file.name, index, what,
                static_cast<unsigned long long>(values.size()), expected);
    return false;
}

bool checkNode(const GltfFile& file, int index) {
    const tinygltf::Node& node = file.model.nodes[static_cast<std::size_t>(index)];
    if (node.mesh != -1 && !exists(file.model.meshes, node.mesh)) {
        reportError("Error in %s: node %d refers to mesh %d, which does not exist\n", file.name, index, node.mesh);
        return false;
    }
    return checkLength(file, index, node.matrix, "matrix", 16) &&
           checkLength(file, index, node.translation, "translation", 3) &&
           checkLength(file, index, node.rotation, "rotation", 4) && checkLength(file, index, node.scale, "scale", 3);
}

// Marks a node as entered; a node entered twice is in a cycle (when it is
// still on the path) or has two parents.
bool enter(const GltfFile& file, int index, std::vector<Visit>& visits) {
    // Root and child indices come straight from the file, so they are range-checked here before
    // visits is indexed.
    if (!exists(file.model.nodes, index)) {
        reportError("Error in %s: node %d does not exist\n", file.name, index);
        return false;
    }
    Visit& visit = visits[static_cast<std::size_t>(index)];
    if (visit == Visit::OnPath) {
        reportError("Error in %s: the node tree has a cycle through node %d\n", file.name, index);
        return false;
    }
    if (visit == Visit::Done) {
        reportError("Error in %s: node %d is reached twice in the node tree\n", file.name, index);
        return false;
    }
    visit = Visit::OnPath;
    return checkNode(file, index);
}

// Depth-first with a stack of our own: a deep node chain must not exhaust
// the call stack.
bool walkTree(const GltfFile& file, int root, std::vector<Visit>& visits, std::vector<Placement>& placements) {
    std::vector<Frame> path;
    // Entering a node composes parent times the node's local matrix, so the child's own
    // transformation applies first. The placement is recorded on entry, which gives pre-order.
    auto push = [&](int index, const Matrix4& parent) {
        if (!enter(file, index, visits))
            return false;
        const tinygltf::Node& node = file.model.nodes[static_cast<std::size_t>(index)];
        path.push_back(Frame{index, multiply(parent, localMatrix(node))});
        if (node.mesh != -1)
            placements.push_back(Placement{node.mesh, path.back().matrix});
        return true;
    };
    if (!push(root, identityMatrix()))
        return false;
    while (!path.empty()) {
        Frame& frame = path.back();
        const std::vector<int>& children = file.model.nodes[static_cast<std::size_t>(frame.node)].children;
        // When all children are done, the node becomes Done as it leaves the path, so reaching it
        // again later reads as a second parent rather than a cycle.
        if (frame.nextChild == children.size()) {
            visits[static_cast<std::size_t>(frame.node)] = Visit::Done;
            path.pop_back();
            continue;
        }
        const int child = children[frame.nextChild++];
        // The parent matrix is copied and nextChild is advanced before push, because push_back may
        // reallocate path and leave `frame` dangling.
        const Matrix4 parent = frame.matrix;
        if (!push(child, parent))
            return false;
    }
    return true;
}

} // namespace

bool collectPlacements(const GltfFile& file, std::vector<Placement>& placements) {
    const tinygltf::Model& model = file.model;
    if (model.scenes.empty()) {
        for (std::size_t i = 0; i < model.meshes.size(); ++i)
            placements.push_back(Placement{static_cast<int>(i), identityMatrix()});
        return true;
    }
    // A defaultScene of -1 means none was named, so scene 0 is used.
    const int scene = model.defaultScene == -1 ? 0 : model.defaultScene;
    if (!exists(model.scenes, scene)) {
        reportError("Error in %s: scene %d does not exist\n", file.name, scene);
        return false;
    }
    std::vector<Visit> visits(model.nodes.size(), Visit::NotYet);
    for (int root : model.scenes[static_cast<std::size_t>(scene)].nodes)
        if (!walkTree(file, root, visits, placements))
            return false;
    return true;
}

} // namespace trevla
