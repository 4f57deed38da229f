#pragma once

namespace trevla {

// A coordinate triple: a position, a direction or an offset.
struct Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

} // namespace trevla
