// Measures print ratios, never times: both sides run in one process on one machine, so a ratio means the same
// anywhere. Under callgrind a ratio is of instructions, which a busy machine does not change, and only those
// figures have limits; run natively it is of processor time, printed as "name_time" for information. Each
// file of this folder registers its own:
//
//     const Measure kMeasure("ado_scan_vs_odbc", AtMost{2.0}, [] { return Ratio(ScanByAdo, ScanByOdbc); });
#pragma once

#include <functional>
#include <limits>
#include <string>

namespace ov::bench {

struct AtMost {
    double limit = std::numeric_limits<double>::infinity();
};

// A ratio of costs, or a figure of the heap. The heap is taken on the native run, where its limit holds.
enum class Gauge { Cost, Heap };

// A run fails when a figure that has a limit is above it.
struct Measure {
    Measure(std::string measureName, AtMost atMost, std::function<double()> measure,
            Gauge measureGauge = Gauge::Cost);

    std::string name;
    double limit;
    std::function<double()> take;
    Gauge gauge;
};

using Work = std::function<void()>;

// The cost of the work over that of the baseline; the reset runs before each, uncounted. Counted in
// instructions, each side runs once uncounted, to warm the caches, and once counted. Timed, they take turns
// and each counts with its best round, which is the one least disturbed.
double Ratio(const Work& work, const Work& baseline, const Work& reset = {});

// True under callgrind.
bool bCountsInstructions();

// A count of rows or calls for the work: a tenth of it when instructions are counted, which keeps that run
// short. The ratios stay as they are.
size_t nScaled(size_t count);

}  // namespace ov::bench
