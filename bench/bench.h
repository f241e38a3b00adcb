// Measures print ratios, never times: both sides run in one process on one machine, so a ratio means the same
// anywhere. Each file of this folder registers its own:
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

// A run fails when a figure is above its limit.
struct Measure {
    Measure(std::string measureName, AtMost atMost, std::function<double()> measure);

    std::string name;
    double limit;
    std::function<double()> take;
};

using Work = std::function<void()>;

// The processor time of the work over that of the baseline. They take turns and each counts with its best
// round, which is the one least disturbed. The reset runs before each, untimed.
double Ratio(const Work& work, const Work& baseline, const Work& reset = {});

}  // namespace ov::bench
