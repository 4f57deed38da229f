#include "meshfile/gltf_buffer_files.h"

#include "meshfile/sibling_file.h"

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
    // A link inside the folder may still lead out of it.
    if (filesAllowed_ && isRelativeInside(uri) && staysInside(folder_, joined))
        return joined;
    if (refused_.empty() || refused_.back() != uri)
        refused_.push_back(uri);
    return {};
}

} // namespace trevla
