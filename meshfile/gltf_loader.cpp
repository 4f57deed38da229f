#include "meshfile/gltf_loader.h"

#include "core/messages.h"
#include "core/shown_text.h"
#include "meshfile/first_bytes.h"
#include "meshfile/gltf_buffer_files.h"
#include "meshfile/gltf_data_uri.h"
#include "meshfile/gltf_json_check.h"
#include "parse/token_excerpt.h"

#include <cstdint>
#include <limits>

namespace trevla {
namespace {

// Textures are never used; decoding images would be work and attack surface.
bool ignoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

void readAll(std::istream& in, std::string& bytes) {
    char chunk[1 << 16];
    std::streamsize got;
    while ((got = in.rdbuf()->sgetn(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<std::size_t>(got));
}

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (unsigned k = 0; k < 4; ++k)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    return value;
}

// A GLB's header (with its JSON chunk's) must be whole and give version 2,
// and its JSON chunk must be whole; false after reporting which part is not.
bool checkGlbHeader(const std::string& bytes, const std::string& name) {
    if (!looksLikeGlb(bytes))
        return true;
    if (bytes.size() < 20) {
        reportError("Error in %s: the GLB header is cut off: %u of its 20 bytes are there\n", name, bytes.size());
        return false;
    }
    if (littleEndian32(bytes, 4) != 2) {
        reportError("Error in %s: glTF %u.0 is not supported; glTF 2.0 is\n", name, littleEndian32(bytes, 4));
        return false;
    }
    const std::size_t jsonLength = littleEndian32(bytes, 12);
    if (jsonLength > bytes.size() - 20) {
        reportError("Error in %s: the JSON chunk is cut off: %u of its %u bytes are there\n", name, bytes.size() - 20,
                    jsonLength);
        return false;
    }
    return true;
}

// The JSON text of a file whose GLB header checkGlbHeader accepted: the JSON
// chunk of a GLB, or all of a .gltf file.
std::string_view jsonText(const std::string& bytes) {
    return looksLikeGlb(bytes) ? std::string_view(bytes).substr(20, littleEndian32(bytes, 12))
                               : std::string_view(bytes);
}

// tinygltf checks the BIN chunk's length against the file's end without the
// chunk's own 8-byte header, so a chunk may claim bytes past the input.
bool binChunkFits(const std::string& bytes) {
    if (bytes.size() < 20)
        return true;
    const std::uint64_t end = std::min<std::uint64_t>(littleEndian32(bytes, 8), bytes.size());
    const std::uint64_t binHeader = 20ull + littleEndian32(bytes, 12);
    if (binHeader + 8 > end)
        return true;
    return binHeader + 8 + littleEndian32(bytes, binHeader) <= end;
}

// tinygltf's message as one line of bounded length: it holds a line per
// fault and may quote the file at any length. Its lines are joined with "; "
// and other control characters shown as '?'; a longer text is cut at a
// character's start and marked with "…".
std::string boundedMessage(const std::string& error) {
    constexpr std::size_t limit = 200;
    std::string text;
    for (char c : error) {
        if (c == '\n' || c == '\r') {
            if (!text.empty() && !text.ends_with("; "))
                text += "; ";
        } else
            text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
        if (text.size() > limit)
            break;
    }
    if (text.ends_with("; "))
        text.resize(text.size() - 2);
    if (text.size() <= limit)
        return text;
    std::size_t length = limit;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length) + "\u2026";
}

bool reportRefusedUris(const BufferFiles& files, const std::string& error, const std::string& name,
                       bool fromStandardInput) {
    const char* rule = fromStandardInput ? "a glTF file read from standard input may use data: URIs only"
                                         : "only data: URIs and relative paths inside the file's folder are read";
    bool reported = false;
    for (const std::string& uri : files.refused())
        if (!uri.empty() && error.find(uri) != std::string::npos) {
            reportError("Error in %s: buffer URI '%s' refused: %s\n", name, tokenExcerpt(uri), rule);
            reported = true;
        }
    return reported;
}

bool load(const std::string& bytes, BufferFiles& files, tinygltf::Model& model, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(ignoreImage, nullptr);
    loader.SetFsCallbacks(files.callbacks());
    std::string warnings;
    const auto size = static_cast<unsigned>(bytes.size());
    try {
        if (looksLikeGlb(bytes))
            return loader.LoadBinaryFromMemory(
                &model, &error, &warnings, reinterpret_cast<const unsigned char*>(bytes.data()), size, files.folder());
        return loader.LoadASCIIFromString(&model, &error, &warnings, bytes.data(), size, files.folder());
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace

std::string gltfInputName(const InputSource& source) {
    return source.path.empty() ? std::string("standard input") : shownFileName(source.path);
}

bool loadGltfModel(InputSource& source, GltfFile& file) {
    std::string bytes;
    readAll(source.stream, bytes);
    if (bytes.size() > std::numeric_limits<unsigned>::max()) {
        reportError("Error in %s: the file is larger than the 4 GB a glTF file can hold\n", file.name);
        return false;
    }
    if (!checkGlbHeader(bytes, file.name))
        return false;
    if (looksLikeGlb(bytes) && !binChunkFits(bytes)) {
        reportError("Error in %s: the BIN chunk reaches past the end of the file\n", file.name);
        return false;
    }
    if (!checkGltfJson(jsonText(bytes), file.name))
        return false;
    BufferFiles files(source.path);
    std::string error;
    if (load(bytes, files, file.model, error))
        return true;
    if (!reportRefusedUris(files, error, file.name, source.path.empty()) &&
        !reportDataUriLength(jsonText(bytes), file.name))
        reportError("Error in %s: %s\n", file.name,
                    error.empty() ? std::string("tinygltf cannot read it") : boundedMessage(error));
    return false;
}

} // namespace trevla
