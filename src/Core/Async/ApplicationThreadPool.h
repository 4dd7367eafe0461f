#pragma once

class QThreadPool;

namespace nv {

/// A thread pool of the program's own beside the global one, for work that wants threads of its own (ones
/// that stay, or that are not the global pool's). It ends with the application, as the global pool does,
/// so that its threads let go what they keep per thread, the toolkit's fonts above all, before the
/// program exits. Callers keep it for the application's life.
[[nodiscard]] QThreadPool* newApplicationThreadPool(int maxThreadCount, int expiryTimeoutMs);

} // namespace nv
