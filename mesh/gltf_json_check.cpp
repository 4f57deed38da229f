/*
 * Scans glTF JSON text without parsing it. It rejects nesting deeper than maxJsonDepth and any
 * "byteOffset" key whose value starts with a minus sign. Strings are skipped whole, so brackets
 * inside them are not counted. gltfJsonText returns plain text as it is and takes the JSON chunk
 * out of a binary GLB container.
 */
#include "mesh/gltf_json_check.h"

#include "core/messages.h"

#include <cstdint>

namespace trevla {
namespace {

bool isJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The position behind the string that starts at `at` (its opening quote).
std::size_t endOfString(std::string_view json, std::size_t at) {
    for (std::size_t i = at + 1; i < json.size(); ++i) {
        // A backslash skips the next character, so an escaped quote does not end the string. An
        // unterminated string runs to the end of the text.
        if (json[i] == '\\')
            ++i;
        else if (json[i] == '"')
            return i + 1;
    }
    return json.size();
}

// Whether the key that ends at `at` is followed by a negative number.
bool negativeValueFollows(std::string_view json, std::size_t at) {
    while (at < json.size() && isJsonBlank(json[at]))
        ++at;
    if (at >= json.size() || json[at] != ':')
        return false;
    ++at;
    while (at < json.size() && isJsonBlank(json[at]))
        ++at;
    return at < json.size() && json[at] == '-';
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

bool checkGltfJson(std::string_view json, const std::string& name) {
    unsigned depth = 0;
    for (std::size_t i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '"') {
            const std::size_t end = endOfString(json, i);
            // Only a "byteOffset" followed by ':' counts as a key, so the same word used as a
            // value never matches.
            if (json.substr(i, end - i) == "\"byteOffset\"" && negativeValueFollows(json, end)) {
                reportError("Error in %s: a byteOffset is negative\n", name);
                return false;
            }
            i = end;
            continue;
        }
        if ((c == '[' || c == '{') && ++depth > maxJsonDepth) {
            reportError("Error in %s: the JSON nests deeper than %u levels\n", name, maxJsonDepth);
            return false;
        }
        // A closing bracket at depth 0 is ignored, since the scan limits depth and does not check
        // balance.
        if ((c == ']' || c == '}') && depth > 0)
            --depth;
        ++i;
    }
    return true;
}

std::string_view gltfJsonText(std::string_view bytes) {
    if (!bytes.starts_with("glTF"))
        return bytes;
    // Fewer than 20 bytes cannot hold the header and the chunk length, so an empty view is
    // returned.
    if (bytes.size() < 20)
        return {};
    const std::size_t length = littleEndian32(bytes, 12);
    // substr clamps a length past the end, so a truncated file yields whatever bytes follow offset
    // 20.
    return bytes.substr(20, length);
}

} // namespace trevla
