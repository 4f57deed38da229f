/*
 * Holds the tables of the formats the converter reads and writes, and picks the one a run uses.
 * chooseInputFormat scans the input table in up to four passes: option flag, --from name,
 * file-name ending, then the default row. chooseOutputFormat scans in two, so row order settles
 * ties. formatMarkedBy checks whether an input's first bytes belong to a row other than the chosen
 * one.
 */
#include "scene/formats.h"

#include "mesh/scene_reader.h"
#include "meshfile/first_bytes.h"
#include "meshfile/gltf_reader.h"
#include "meshfile/obj_reader.h"
#include "meshfile/off_reader.h"
#include "meshfile/ply_reader.h"
#include "meshfile/stl_reader.h"
#include "patches/scene_reader.h"
#include "scene/object_writers.h"
#include "scene/sqz_reader.h"

#include <algorithm>
#include <cassert>
#include <cctype>

namespace trevla {
namespace {

bool isDefault(const InputFormat& format) {
    // In the input table only the pov row fits, so it is the input default.
    return !format.option && format.extensions.empty();
}

bool endsWith(const std::string& path, const std::string& ending) {
    if (path.size() < ending.size())
        return false;
    // Compares against the path's tail in lower case, so model.OBJ ends with .obj; the endings
    // themselves must be lower case.
    return std::equal(ending.begin(), ending.end(), path.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char e, char p) { return e == std::tolower(static_cast<unsigned char>(p)); });
}

bool chosenByName(const InputFormat& format, const std::string& path) {
    return std::any_of(format.extensions.begin(), format.extensions.end(),
                       [&](const std::string& ending) { return endsWith(path, ending); });
}

} // namespace

const std::vector<InputFormat>& inputFormats() {
    // sqz has no ending, so only its option or --from chooses it. patches has no label, so
    // fromNames leaves it out, and its nothingFound is empty, so its reader reports an empty read
    // itself.
    static const std::vector<InputFormat> table{
        {"sqz", &Settings::inputCompressed, {}, readSqzRecords, "an SQZ file", nullptr},
        {"patches", &Settings::inputPatches, {}, readScenePatches, {}, nullptr, {}},
        {"obj", nullptr, {".obj"}, readObj, "an OBJ file", looksLikeObj},
        {"stl", nullptr, {".stl"}, readStl, "an STL file", looksLikeStl},
        {"ply", nullptr, {".ply"}, readPly, "a PLY file", looksLikePly},
        {"off", nullptr, {".off"}, readOff, "an OFF file", looksLikeOff},
        {"gltf", nullptr, {".gltf"}, readGltf, "a glTF file", looksLikeGltf},
        {"glb", nullptr, {".glb"}, readGltf, "a GLB file", looksLikeGlb},
        {"pov", nullptr, {}, readSceneMeshes, "POV-Ray scene text", nullptr},
    };
    return table;
}

const std::vector<OutputFormat>& outputFormats() {
    static const std::vector<OutputFormat> table{
        {"mesh2", &Settings::outputMesh2, writeMesh2Text, prepareMesh2Text},
        {"scene", &Settings::outputScene, writeSceneText, prepareSceneText},
        {"sqz", nullptr, writeSqzRecords},
    };
    return table;
}

const InputFormat* findInputFormat(const std::vector<InputFormat>& table, std::string_view name) {
    auto row = std::find_if(table.begin(), table.end(), [&](const InputFormat& f) { return f.name == name; });
    return row == table.end() ? nullptr : &*row;
}

std::string fromNames(const std::vector<InputFormat>& table) {
    std::string names;
    for (const InputFormat& format : table)
        if (!format.label.empty())
            names.append(names.empty() ? "" : ", ").append(format.name);
    return names;
}

const InputFormat* formatMarkedBy(const std::vector<InputFormat>& table, std::string_view head,
                                  const InputFormat& chosen) {
    auto marked = std::find_if(table.begin(), table.end(),
                               [&](const InputFormat& f) { return &f != &chosen && f.looksLike && f.looksLike(head); });
    return marked == table.end() ? nullptr : &*marked;
}

const InputFormat& chooseInputFormat(const std::vector<InputFormat>& table, const std::string& path) {
    auto byOption =
        std::find_if(table.begin(), table.end(), [](const InputFormat& f) { return f.option && settings.*f.option; });
    if (byOption != table.end())
        return *byOption;
    // A name that no row carries falls through to the ending test.
    if (const InputFormat* named = findInputFormat(table, settings.inputFormat))
        return *named;
    auto byName = std::find_if(table.begin(), table.end(), [&](const InputFormat& f) { return chosenByName(f, path); });
    // For example, model.STL with no option and no --from picks the stl row.
    if (byName != table.end())
        return *byName;
    auto fallback = std::find_if(table.begin(), table.end(), isDefault);
    // The assert checks only in builds without NDEBUG.
    assert(fallback != table.end());
    return *fallback;
}

const OutputFormat& chooseOutputFormat(const std::vector<OutputFormat>& table) {
    auto byOption =
        std::find_if(table.begin(), table.end(), [](const OutputFormat& f) { return f.option && settings.*f.option; });
    if (byOption != table.end())
        return *byOption;
    auto fallback = std::find_if(table.begin(), table.end(), [](const OutputFormat& f) { return !f.option; });
    assert(fallback != table.end());
    return *fallback;
}

} // namespace trevla
