#pragma once

#include <tiny_gltf.h>

#include <string>
#include <vector>

namespace trevla {

// The files a .gltf file may have tinygltf read for it: relative paths that
// stay inside the file's folder, so that a scene file cannot make us read
// other files of the user's. Reading from standard input, no file at all.
class BufferFiles {
  public:
    // inputPath: the .gltf file's name; empty for standard input.
    explicit BufferFiles(const std::string& inputPath);
    BufferFiles(const BufferFiles&) = delete;
    BufferFiles& operator=(const BufferFiles&) = delete;

    // The callbacks to hand tinygltf; they refer to this object.
    tinygltf::FsCallbacks callbacks();
    // The folder to hand tinygltf as its base folder.
    const std::string& folder() const { return folder_; }
    // Every URI refused so far, in the order tinygltf asked for them.
    const std::vector<std::string>& refused() const { return refused_; }

  private:
    static std::string expand(const std::string& joined, void* self);
    std::string resolve(const std::string& joined);

    std::string folder_;
    bool filesAllowed_;
    std::vector<std::string> refused_;
};

} // namespace trevla
