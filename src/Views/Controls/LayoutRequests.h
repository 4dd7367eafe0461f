#pragma once

namespace nv::ui {

/// Delivers the layout requests queued before the call, and returns how many were delivered. Qt sends in
/// one pass only the requests posted before the pass began, and a layout laid out asks the one around it
/// to lay out again, so a caller that wants a settled window repeats this until it delivers none.
int deliverLayoutRequests();

} // namespace nv::ui
