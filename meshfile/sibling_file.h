#pragma once

#include <string>

namespace trevla {

// Files a model file names (a glTF buffer, an OBJ material library) are read
// only from inside the model file's folder, so that a model cannot make us
// read other files of the user's.

// True for a name of a file below the folder it is read from: not empty, not
// absolute, without a scheme or drive, and without a ".." part.
bool isRelativeInside(const std::string& uri);

// True when path, a file inside folder, leads there after every link.
bool staysInside(const std::string& folder, const std::string& path);

// The path of the file `name` beside the model file `modelPath`; empty when
// the name is refused (it leads out of the folder, or the model was read from
// standard input: empty modelPath).
std::string siblingPath(const std::string& modelPath, const std::string& name);

} // namespace trevla
