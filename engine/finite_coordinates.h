#pragma once

namespace trevla {

class Union;

// True when every coordinate and normal vector of every object is a finite
// number; otherwise reports that nothing can be written and returns false.
bool coordinatesFinite(const Union& scene);

} // namespace trevla
