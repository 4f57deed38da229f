#pragma once

#include <ostream>

namespace trevla {

// Writes "<x,y,z>", the form of a vector in scene text, each coordinate as
// %.12g writes it.
void writeBracketedVector(std::ostream& out, double x, double y, double z);

} // namespace trevla
