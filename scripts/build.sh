#!/usr/bin/env bash
# Configures (once) and builds everything into build/; NV_JOBS caps the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
# CMake 3.25's Ninja generator sometimes skips moc for files that a re-glob just added; forgetting the
# autogen stamps makes it look again (moc itself still only reruns for changed files).
find build -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build build --parallel "${NV_JOBS:-$(nproc)}"
