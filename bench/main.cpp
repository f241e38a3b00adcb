#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

#include "bench/bench.h"

namespace ov::bench {
namespace {

constexpr int kRounds = 7;

std::map<std::string, const Measure*>& Measures() {
    static std::map<std::string, const Measure*> measures;
    return measures;
}

// The provider holds a whole result in memory. Were those pages given back after each round, both sides would
// spend much of their time on page faults, and every ratio would look better than it is.
void KeepFreePages() {
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_MAX, 0);
}

double Time(const Work& work, const Work& reset) {
    if (reset)
        reset();
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start);
}

bool bTake(const Measure& measure) {
    try {
        const double figure = measure.take();
        std::printf("%s %.2f\n", measure.name.c_str(), figure);
        std::fflush(stdout);
        if (figure <= measure.limit)
            return true;
        std::fprintf(stderr, "%s is above its limit of %.2f\n", measure.name.c_str(), measure.limit);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s failed: %s\n", measure.name.c_str(), error.what());
    }
    return false;
}

}  // namespace

Measure::Measure(std::string measureName, AtMost atMost, std::function<double()> measure)
    : name(std::move(measureName)), limit(atMost.limit), take(std::move(measure)) {
    Measures()[name] = this;
}

double Ratio(const Work& work, const Work& baseline, const Work& reset) {
    double best = std::numeric_limits<double>::infinity();
    double bestBaseline = best;
    for (int round = 0; round < kRounds; ++round) {
        bestBaseline = std::min(bestBaseline, Time(baseline, reset));
        best = std::min(best, Time(work, reset));
    }
    return best / bestBaseline;
}

}  // namespace ov::bench

// Takes the measures that are named, or all.
int main(int argc, char** argv) {
    ov::bench::KeepFreePages();
    std::set<std::string> wanted(argv + 1, argv + argc);
    bool passed = true;
    for (const auto& [name, measure] : ov::bench::Measures()) {
        if (argc == 1 || wanted.erase(name) != 0)
            passed &= ov::bench::bTake(*measure);
    }
    for (const std::string& name : wanted)
        std::fprintf(stderr, "There is no measure named %s\n", name.c_str());
    return passed && wanted.empty() ? 0 : 1;
}
