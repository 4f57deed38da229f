#include "scene/object_writers.h"

#include "core/messages.h"

#include <algorithm>

namespace trevla {
namespace {

bool writeEach(std::ostream& out, const ObjectList& objects, bool (Object::*write)(std::ostream&) const) {
    bool allWritten = true;
    for (const auto& object : objects)
        if (!((*object).*write)(out))
            allWritten = false;
    return allWritten;
}

} // namespace

bool writeSqzRecords(std::ostream& out, const ObjectList& objects) {
    if (std::any_of(objects.begin(), objects.end(), [](const auto& o) { return o->hasTextureCoordinates(); }))
        printMessage("SQZ holds geometry only: the texture coordinates were not written.\n");
    return writeEach(out, objects, &Object::writeSqz);
}

bool writeSceneText(std::ostream& out, const ObjectList& objects) {
    return writeEach(out, objects, &Object::writeScene);
}

bool writeMesh2Text(std::ostream& out, const ObjectList& objects) {
    return writeEach(out, objects, &Object::writeMesh2);
}

void separateEachNormals(ObjectList& objects) {
    for (const auto& object : objects)
        object->separateNormals();
}

} // namespace trevla
