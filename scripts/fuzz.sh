#!/usr/bin/env bash
# Runs one fuzz target of the address tree (scripts/sanitize.sh address builds them) for a while.
#   fuzz.sh TARGET SECONDS
#       TARGET: chart_answer, wire_records, user_files, horoscope_file, marriage_file or dashboard_layout
#               (the names in tests/fuzz/)
# It starts from the seeds in tests/data (and JSONTestSuite's cases where they are there) and from what
# earlier runs found, kept in build-asan/fuzz/corpus/TARGET. An input that makes a fault is written to
# build-asan/fuzz/ and the run fails; keep it in tests/fuzz/regressions/TARGET/ once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -eq 2 ] || { echo "usage: $0 TARGET SECONDS" >&2; exit 2; }
target="$1"
seconds="$2"
binary="build-asan/fuzz/fuzz_$target"
[ -x "$binary" ] || { echo "$binary is not built: run scripts/sanitize.sh address first" >&2; exit 2; }

data=tests/data
seeds=()
add_seeds() {
    for s in "$@"; do
        [ -e "$s" ] && seeds+=("$s")
    done
    return 0
}
json_suite() {
    add_seeds "$data/JSONTestSuite/test_parsing"
}
case "$target" in
chart_answer) add_seeds "$data/chart" "$data/modules"; json_suite ;;
wire_records) add_seeds "$data/chart/wire-records-full.txt" ;;
user_files) add_seeds "$data/settings" "$data/ui-preferences" "$data/Serialization"; json_suite ;;
horoscope_file) add_seeds "$data/horoscope" ;;
marriage_file) add_seeds "$data/marriage" "$data/horoscope" ;;
dashboard_layout) add_seeds "$data/dashboard" ;;
*) echo "unknown target $target" >&2; exit 2 ;;
esac
add_seeds "tests/fuzz/regressions/$target"

# libFuzzer reads single files only as inputs to run once; seeds go into the working corpus.
corpus="build-asan/fuzz/corpus/$target"
mkdir -p "$corpus"
for s in "${seeds[@]}"; do
    if [ -d "$s" ]; then
        find "$s" -maxdepth 1 -type f -exec cp -n -t "$corpus" {} +
    else
        cp -n "$s" "$corpus/"
    fi
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=200000 \
    -artifact_prefix="build-asan/fuzz/$target-" -print_final_stats=1 "$corpus"
