/*
 * Scans a stepwise function of time at a fixed step and halves each step that shows a change until
 * at most a second is left.
 */
#include "EventSearch.h"

#include <algorithm>
#include <stdexcept>

namespace nv::devserver {

// `before` keeps the first state and `after` a different one, so the returned moment already has
// the new state.
double EventSearch::boundary(const State& state, double before, double after) {
    const int first = state(before);
    constexpr double second = 1.0 / 86400.0;
    while (after - before > second) {
        const double middle = (before + after) / 2.0;
        if (state(middle) == first)
            before = middle;
        else
            after = middle;
    }
    return after;
}

std::vector<EventSearch::Change> EventSearch::changes(const State& state, double start, double end,
                                                      double step) {
    // Written this way round, the test refuses NaN too.
    if (!(step > 0))
        throw std::invalid_argument("the search step must be positive");
    std::vector<Change> found;
    double t = start;
    int current = state(t);
    while (t < end) {
        const double next = std::min(t + step, end);
        const int after = state(next);
        if (after != current) {
            const double at = boundary(state, t, next);
            // A change narrowed to `end` itself belongs to the next range.
            if (at < end)
                found.push_back({at, current, after});
            current = after;
        }
        t = next;
    }
    return found;
}

} // namespace nv::devserver
