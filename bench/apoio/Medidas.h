// What the benchmarks share: milliseconds between two instants, the time of a piece of work,
// the median of a sample and the process's peak resident memory.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

#include <sys/resource.h>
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

inline double tempo(const std::function<void()>& trabalho) {
    const auto t0 = Relogio::now();
    trabalho();
    return ms(t0, Relogio::now());
}

// The peak resident set of this process so far (getrusage), in kB.
inline long rss_maximo_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace bench
