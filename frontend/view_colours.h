#pragma once

#include <QColor>

#include <cstdint>

namespace didodadud {

// The neutral colour of object `number`: light, unsaturated tints in turn,
// so neighbouring objects stand apart and none looks like a material.
QColor objectColour(std::uint32_t number);

// The view's background, dark so every object's colour stands out.
QColor viewBackground();

} // namespace didodadud
