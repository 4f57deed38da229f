#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace trevla {

// Unsigned integer of `size` bytes (1, 2, 4 or 8) stored at p, little or big
// endian, whatever the byte order of this machine.
inline std::uint64_t loadUnsigned(const char* p, unsigned size, bool bigEndian) {
    std::uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i) {
        const unsigned byte = static_cast<unsigned char>(p[bigEndian ? i : size - 1 - i]);
        value = value << 8 | byte;
    }
    return value;
}

// An IEEE float32 stored at p, widened exactly to a double.
inline double loadFloat32(const char* p, bool bigEndian) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(loadUnsigned(p, 4, bigEndian)));
}

// An IEEE float64 stored at p.
inline double loadFloat64(const char* p, bool bigEndian) {
    return std::bit_cast<double>(loadUnsigned(p, 8, bigEndian));
}

} // namespace trevla
