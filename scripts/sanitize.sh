#!/usr/bin/env bash
# Builds the parts that need no display with sanitizers into their own tree and runs their tests.
#   sanitize.sh [address|thread]
#       address (default): clang with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/,
#                          together with the fuzz targets (scripts/fuzz.sh runs them)
#       thread:            clang with ThreadSanitizer, in build-tsan/ (not in CI: Qt itself is not built
#                          for it, so it also reports Qt's own locking, and it stops at QProcess's clone)
# Any finding ends the test that made it, so the run fails. NV_JOBS caps the build and test jobs
# (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-address}"
case "$kind" in
address)
    dir=build-asan
    sanitizers=address,undefined
    ;;
thread)
    dir=build-tsan
    sanitizers=thread
    ;;
*)
    echo "usage: $0 [address|thread]" >&2
    exit 2
    ;;
esac
jobs="${NV_JOBS:-$(nproc)}"

# Unoptimized, with line tables only: readable stacks, and half the build time of -O1. Besides what needs
# no widgets, two widget tests run here too (offscreen): the dashboard surface's, which rebuilds widgets
# from inside their own handlers, and the bindings', whose ends die in either order; a use after free
# there would otherwise pass unseen.
generator=()
[ -f "$dir/build.ninja" ] || generator=(-G Ninja)
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only" -DCMAKE_CXX_COMPILER=clang++ \
    -DNV_SANITIZE="$sanitizers" -DNV_BUILD_UI=OFF -DNV_BUILD_BENCHMARKS=OFF \
    -DNV_EXTRA_UI_TESTS="Controls/Dashboard;Views/Binding" >/dev/null
find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$dir" --parallel "$jobs"

# A finding exits the test program at once; QtTest's crash handler would only spend minutes in gdb.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
export QTEST_DISABLE_STACK_DUMP=1
cd "$dir"
ctest --output-on-failure --parallel "$jobs" --timeout 900
