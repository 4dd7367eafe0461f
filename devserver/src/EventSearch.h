#pragma once

#include <functional>
#include <vector>

namespace nv::devserver {

/// Finds when a stepwise state of time (a sign, a sector of an angle, a tithi...) changes: a scan at a
/// fixed step, each change then narrowed down to about a second.
class EventSearch {
public:
    using State = std::function<int(double jdUt)>;

    struct Change {
        double jdUt = 0;
        int from = 0;
        int to = 0;
    };

    /// The changes within [start, end), sampled every `step` days; a state that changes twice within
    /// one step is seen once at most, so the step must be shorter than the state's shortest span.
    [[nodiscard]] static std::vector<Change> changes(const State& state, double start, double end,
                                                     double step);
    /// The moment between `before` and `after` (whose states differ) where the state changes.
    [[nodiscard]] static double boundary(const State& state, double before, double after);
};

} // namespace nv::devserver
