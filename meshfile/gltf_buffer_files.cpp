#include "meshfile/gltf_buffer_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace trevla {
namespace {

namespace fs = std::filesystem;

bool fileExists(const std::string& path, void*) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *err = "cannot open the file";
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err = "writing is not allowed";
    return false;
}

} // namespace

bool isRelativeInside(const std::string& uri) {
    if (uri.empty() || uri.front() == '/' || uri.front() == '\\' || uri.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = uri.find_first_of("/\\", start);
        if (uri.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

BufferFiles::BufferFiles(const std::string& inputPath)
    : folder_(fs::path(inputPath).parent_path().string()), filesAllowed_(!inputPath.empty()) {
    if (folder_.empty())
        folder_.push_back('.');
}

tinygltf::FsCallbacks BufferFiles::callbacks() {
    return tinygltf::FsCallbacks{fileExists, expand, readWholeFile, refuseWrite, this};
}

std::string BufferFiles::expand(const std::string& joined, void* self) {
    return static_cast<BufferFiles*>(self)->resolve(joined);
}

// tinygltf asks for the URI joined to our folder, then joined to the working
// folder; only the first is ever a file we read.
std::string BufferFiles::resolve(const std::string& joined) {
    const std::string prefix = folder_.ends_with('/') ? folder_ : folder_ + "/";
    if (!joined.starts_with(prefix))
        return {};
    const std::string uri = joined.substr(prefix.size());
    if (filesAllowed_ && isRelativeInside(uri) && staysInside(joined))
        return joined;
    if (refused_.empty() || refused_.back() != uri)
        refused_.push_back(uri);
    return {};
}

// A link inside the folder may still lead out of it.
bool BufferFiles::staysInside(const std::string& path) const {
    std::error_code error;
    const fs::path base = fs::canonical(folder_, error);
    if (error)
        return false;
    const fs::path target = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path relative = target.lexically_relative(base);
    return !relative.empty() && isRelativeInside(relative.generic_string());
}

} // namespace trevla
