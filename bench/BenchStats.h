#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bulwark::bench {

// Wall seconds since `start`.
inline double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle value (the upper middle of an even count); 0 for none.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

}  // namespace bulwark::bench
