#pragma once

namespace trevla {

// One texture coordinate pair of a triangle corner.
struct Uv {
    double u = 0.0;
    double v = 0.0;
};

} // namespace trevla
