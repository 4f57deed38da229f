/*
 * Checks the names a model file gives for other files and builds their paths beside the model.
 * isRelativeInside tests only the name's text, staysInside resolves both paths on disk, and
 * siblingPath applies both checks, returning an empty string on any refusal.
 */
#include "meshfile/sibling_file.h"

#include <filesystem>

namespace trevla {

namespace fs = std::filesystem;

bool isRelativeInside(const std::string& uri) {
    if (uri.empty() || uri.front() == '/' || uri.front() == '\\' || uri.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = uri.find_first_of("/\\", start);
        // Each part between '/' or '\' is compared whole, so "a/../b" is refused but "a..b"
        // passes.
        if (uri.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

bool staysInside(const std::string& folder, const std::string& path) {
    std::error_code error;
    const fs::path base = fs::canonical(folder, error);
    if (error)
        return false;
    const fs::path target = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path relative = target.lexically_relative(base);
    return !relative.empty() && isRelativeInside(relative.generic_string());
}

std::string siblingPath(const std::string& modelPath, const std::string& name) {
    if (modelPath.empty() || !isRelativeInside(name))
        return {};
    std::string folder = fs::path(modelPath).parent_path().string();
    // A model path without a folder part, such as "model.obj", is read beside the current folder.
    if (folder.empty())
        folder = ".";
    const std::string path = folder + "/" + name;
    return staysInside(folder, path) ? path : std::string();
}

} // namespace trevla
