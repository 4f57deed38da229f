#include "scene/sqz_reader.h"

#include "mesh/mesh.h"
#include "patches/bpatches.h"
#include "sqz/record_reader.h"

#include <algorithm>
#include <array>

namespace trevla {
namespace {

// Reads the body of one record into a new object; null when it failed.
template <typename Kind, typename... Arguments>
std::unique_ptr<Object> readBody(RecordReader& reader, Arguments... arguments) {
    auto object = std::make_unique<Kind>(arguments...);
    if (!object->readCompressed(reader))
        return nullptr;
    return object;
}

struct RecordKind {
    std::string_view magic;
    std::unique_ptr<Object> (*read)(RecordReader& reader);
};

const std::array<RecordKind, 3> recordKinds{{
    {"SQZ1", [](RecordReader& reader) { return readBody<Mesh>(reader, false); }},
    {"SQZ3", [](RecordReader& reader) { return readBody<Mesh>(reader, true); }},
    {"SQZ2", [](RecordReader& reader) { return readBody<BPatches>(reader); }},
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
        if (!comma) {
            reader.reportMissingComma(headerLine);
            break;
        }
        std::unique_ptr<Object> object = kind->read(reader);
        if (!object)
            break;
        objects.push_back(std::move(object));
    }
    return true;
}

} // namespace trevla
