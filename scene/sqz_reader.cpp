#include "scene/sqz_reader.h"

#include "mesh/sqz_reader.h"
#include "patches/bpatches.h"
#include "sqz/record_reader.h"

#include <algorithm>
#include <array>

namespace trevla {
namespace {

// Reads the body of an SQZ2 record into a new patch set of the list; false,
// reported, when it failed.
bool readPatchRecord(RecordReader& reader, ObjectList& objects) {
    auto patches = std::make_unique<BPatches>();
    if (!patches->readCompressed(reader))
        return false;
    objects.push_back(std::move(patches));
    return true;
}

// Reads the body of an SQZ1 record (SQZ3 when extraCompressed) into a new
// mesh of the list; false, reported, when it failed.
template <bool extraCompressed> bool readMeshRecord(RecordReader& reader, ObjectList& objects) {
    MeshBuilder builder(objects);
    return readSqzMesh(reader, builder, extraCompressed);
}

struct RecordKind {
    std::string_view magic;
    bool (*read)(RecordReader& reader, ObjectList& objects);
};

const std::array<RecordKind, 3> recordKinds{{
    {"SQZ1", readMeshRecord<false>},
    {"SQZ3", readMeshRecord<true>},
    {"SQZ2", readPatchRecord},
}};

const RecordKind* recordKindOf(const std::string& magic) {
    auto kind =
        std::find_if(recordKinds.begin(), recordKinds.end(), [&](const RecordKind& k) { return k.magic == magic; });
    return kind == recordKinds.end() ? nullptr : &*kind;
}

} // namespace

bool readSqzRecords(InputSource& source, ObjectList& objects) {
    Parser parser(source, sqzSeparators(), sqzKeywords());
    RecordReader reader(parser);
    for (;;) {
        const Parser::Token& token = parser.nextToken();
        if (token.kind == TokenKind::End)
            break;
        if (token.kind != TokenKind::String)
            continue;
        const RecordKind* kind = recordKindOf(token.text);
        const unsigned headerLine = source.line;
        const bool comma = parser.takeComma();
        if (!kind)
            continue;
        if (!comma)
            return reader.reportMissingComma(headerLine);
        if (!kind->read(reader, objects))
            return false;
    }
    return true;
}

} // namespace trevla
