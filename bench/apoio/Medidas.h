// What the benchmarks share: milliseconds between two instants and the median of a sample.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Relogio = std::chrono::steady_clock;

inline double ms(Relogio::time_point de, Relogio::time_point ate) {
    return std::chrono::duration<double, std::milli>(ate - de).count();
}

inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace bench
