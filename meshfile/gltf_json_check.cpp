#include "meshfile/gltf_json_check.h"

#include "core/messages.h"
#include "parse/token_excerpt.h"

namespace trevla {
namespace {

bool isJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The position behind the string that starts at `at` (its opening quote).
std::size_t endOfString(std::string_view json, std::size_t at) {
    for (std::size_t i = at + 1; i < json.size(); ++i) {
        if (json[i] == '\\')
            ++i;
        else if (json[i] == '"')
            return i + 1;
    }
    return json.size();
}

// Whether the value of the key that ends at `at` starts with `c`.
bool valueStartsWith(std::string_view json, std::size_t at, char c) {
    while (at < json.size() && isJsonBlank(json[at]))
        ++at;
    if (at >= json.size() || json[at] != ':')
        return false;
    ++at;
    while (at < json.size() && isJsonBlank(json[at]))
        ++at;
    return at < json.size() && json[at] == c;
}

// glTF 1.0 keeps these collections in objects keyed by name, where glTF 2.0
// has arrays; a 1.0 file need not name its version.
constexpr std::string_view collections[] = {"\"accessors\"", "\"bufferViews\"", "\"buffers\"", "\"meshes\"",
                                            "\"nodes\""};

bool isVersionOneCollection(std::string_view json, std::string_view key, std::size_t end) {
    for (std::string_view collection : collections)
        if (key == collection)
            return valueStartsWith(json, end, '{');
    return false;
}

// The string value that follows the key ending at `at`; empty when the
// value is no string.
std::string_view stringValueAfter(std::string_view json, std::size_t at) {
    while (at < json.size() && (isJsonBlank(json[at]) || json[at] == ':'))
        ++at;
    if (at >= json.size() || json[at] != '"')
        return {};
    return json.substr(at + 1, endOfString(json, at) - at - 2);
}

// The compressions whose data only their own decoders can read.
constexpr std::string_view compressions[] = {"\"KHR_draco_mesh_compression\"", "\"EXT_meshopt_compression\""};

// Checks one string of the JSON text: the key or value from `at` to `end`.
bool checkString(std::string_view json, std::size_t at, std::size_t end, unsigned depth, bool& inAsset,
                 const std::string& name) {
    const std::string_view text = json.substr(at, end - at);
    if (depth == 1 && isVersionOneCollection(json, text, end)) {
        reportError("Error in %s: glTF 1.0 is not supported; glTF 2.0 is\n", name);
        return false;
    }
    if (text == "\"byteOffset\"" && valueStartsWith(json, end, '-')) {
        reportError("Error in %s: a byteOffset is negative\n", name);
        return false;
    }
    for (std::string_view compression : compressions)
        if (text == compression) {
            reportError("Error in %s: the file is compressed with %s, which is not supported\n", name,
                        compression.substr(1, compression.size() - 2));
            return false;
        }
    if (text == "\"asset\"")
        inAsset = true;
    else if (const std::string_view version = stringValueAfter(json, end);
             inAsset && text == "\"version\"" && !version.empty() && !version.starts_with("2")) {
        reportError("Error in %s: glTF %s is not supported; glTF 2.0 is\n", name, tokenExcerpt(version));
        return false;
    }
    return true;
}

} // namespace

bool checkGltfJson(std::string_view json, const std::string& name) {
    unsigned depth = 0;
    unsigned assetDepth = 0;
    bool inAsset = false;
    for (std::size_t i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '"') {
            const std::size_t end = endOfString(json, i);
            const bool wasInAsset = inAsset;
            if (!checkString(json, i, end, depth, inAsset, name))
                return false;
            if (inAsset && !wasInAsset)
                assetDepth = depth + 1;
            i = end;
            continue;
        }
        if (c == '}' && inAsset && depth == assetDepth)
            inAsset = false;
        if ((c == '[' || c == '{') && ++depth > maxJsonDepth) {
            reportError("Error in %s: the JSON nests deeper than %u levels\n", name, maxJsonDepth);
            return false;
        }
        if ((c == ']' || c == '}') && depth > 0)
            --depth;
        ++i;
    }
    return true;
}

} // namespace trevla
