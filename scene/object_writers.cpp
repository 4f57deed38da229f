/*
 * Writes a list of objects as SQZ records, scene text or mesh2 text by calling one Object member
 * per object through writeEach, and prepares the objects for the two text forms. The text writers
 * first declare textures keyed on the identifiers that nameTextures sets, so the matching prepare
 * call has to run before them. Before SQZ records, a notice names the texture coordinates or
 * materials they drop.
 */
#include "scene/object_writers.h"

#include "core/messages.h"
#include "scene/texture_names.h"

#include <algorithm>

namespace trevla {
namespace {

// Keeps calling after a failure so every object still gets written; the result is false if any
// call returned false, and true for an empty list.
bool writeEach(std::ostream& out, const ObjectList& objects, bool (Object::*write)(std::ostream&) const) {
    bool allWritten = true;
    for (const auto& object : objects)
        if (!((*object).*write)(out))
            allWritten = false;
    return allWritten;
}

// SQZ keeps geometry only: one line names what the objects hold beyond it.
void reportWhatSqzDoesNotKeep(const ObjectList& objects) {
    const auto hasUvs = [](const auto& o) { return o->hasTextureCoordinates(); };
    const auto hasMaterials = [](const auto& o) { return o->materials() && !o->materials()->empty(); };
    const bool uvs = std::any_of(objects.begin(), objects.end(), hasUvs);
    const bool materials = std::any_of(objects.begin(), objects.end(), hasMaterials);
    if (!uvs && !materials)
        return;
    // With both kinds present the message names both; otherwise only the one found.
    const char* what = uvs && materials ? "texture coordinates, colours and materials"
                       : uvs            ? "texture coordinates"
                                        : "colours and materials";
    printMessage("SQZ holds geometry only: the %s were not written.\n", what);
}

} // namespace

bool writeSqzRecords(std::ostream& out, const ObjectList& objects) {
    reportWhatSqzDoesNotKeep(objects);
    return writeEach(out, objects, &Object::writeSqz);
}

bool writeSceneText(std::ostream& out, const ObjectList& objects) {
    writeTextureDeclarations(out, objects);
    return writeEach(out, objects, &Object::writeScene);
}

bool writeMesh2Text(std::ostream& out, const ObjectList& objects) {
    writeTextureDeclarations(out, objects);
    return writeEach(out, objects, &Object::writeMesh2);
}

void prepareSceneText(ObjectList& objects) {
    nameTextures(objects);
}

void prepareMesh2Text(ObjectList& objects) {
    for (const auto& object : objects)
        object->separateNormals();
    nameTextures(objects);
}

} // namespace trevla
