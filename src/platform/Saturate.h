#pragma once
// Narrowing that keeps the nearest value instead of wrapping: sums of device coordinates and
// sequence numbers past the 32-bit range stay at its end.

#include <cstdint>
#include <limits>

namespace vintrel {

inline int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(value);
}

}  // namespace vintrel
