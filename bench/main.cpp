#include <malloc.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "bench/bench.h"

namespace ov::bench {
namespace {

constexpr int kRounds = 7;
constexpr size_t kCountedShare = 10;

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

// Callgrind writes each dump beside the file that OV_BENCH_COUNTS names, numbered from 1, and the total of
// the events that it counted on its "summary:" line. OV_BENCH_KEEP_COUNTS keeps the dumps, for
// callgrind_annotate.
double Count(const Work& work, const Work& reset) {
    static int dumps = 0;
    const char* const counts = std::getenv("OV_BENCH_COUNTS");
    if (counts == nullptr)
        throw std::runtime_error("OV_BENCH_COUNTS must name callgrind's output file");
    if (reset)
        reset();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    work();
    CALLGRIND_DUMP_STATS;
    CALLGRIND_STOP_INSTRUMENTATION;

    const std::string dump = std::string(counts) + '.' + std::to_string(++dumps);
    std::ifstream file(dump);
    constexpr std::string_view kSummary = "summary: ";
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(kSummary)) {
            if (std::getenv("OV_BENCH_KEEP_COUNTS") == nullptr)
                std::remove(dump.c_str());
            return std::stod(line.substr(kSummary.size()));
        }
    }
    throw std::runtime_error("Callgrind wrote no summary to " + dump);
}

bool bTake(const Measure& measure) {
    const bool timed = measure.gauge == Gauge::Cost && !bCountsInstructions();
    const std::string name = timed ? measure.name + "_time" : measure.name;
    try {
        const double figure = measure.take();
        std::printf("%s %.2f\n", name.c_str(), figure);
        std::fflush(stdout);
        if (timed || figure <= measure.limit)
            return true;
        std::fprintf(stderr, "%s is above its limit of %.2f\n", name.c_str(), measure.limit);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s failed: %s\n", name.c_str(), error.what());
    }
    return false;
}

// Counted instructions are the same on every run, so the heap, which is not, is left to the native one.
bool bTakesPart(const Measure& measure) {
    return measure.gauge == Gauge::Cost || !bCountsInstructions();
}

}  // namespace

Measure::Measure(std::string measureName, AtMost atMost, std::function<double()> measure, Gauge measureGauge)
    : name(std::move(measureName)), limit(atMost.limit), take(std::move(measure)), gauge(measureGauge) {
    Measures()[name] = this;
}

bool bCountsInstructions() {
    return RUNNING_ON_VALGRIND != 0;
}

size_t nScaled(size_t count) {
    return bCountsInstructions() ? count / kCountedShare : count;
}

double Ratio(const Work& work, const Work& baseline, const Work& reset) {
    if (bCountsInstructions()) {
        for (const Work* side : {&baseline, &work}) {
            if (reset)
                reset();
            (*side)();
        }
        const double counted = Count(baseline, reset);
        return Count(work, reset) / counted;
    }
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
        if ((argc == 1 || wanted.erase(name) != 0) && ov::bench::bTakesPart(*measure))
            passed &= ov::bench::bTake(*measure);
    }
    for (const std::string& name : wanted)
        std::fprintf(stderr, "There is no measure named %s\n", name.c_str());
    return passed && wanted.empty() ? 0 : 1;
}
