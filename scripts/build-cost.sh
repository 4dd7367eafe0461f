#!/usr/bin/env bash
# Measures what a cold build costs: configures and builds a fresh tree with the compiler cache off and
# prints the wall time, the summed user+system CPU time of every process the build ran, the cost by top
# folder and the heaviest units from the Ninja log. CPU time is the figure to compare: wall time depends
# on the machine's cores and load.
#   build-cost.sh [default|address] [DIR]
#       default (the default): the tree scripts/build.sh makes, in DIR (default build-cost/)
#       address:               the sanitizer tree scripts/sanitize.sh address makes, in DIR (default
#                              build-cost-asan/)
# DIR is removed first. NV_JOBS caps the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-default}"
case "$kind" in
default)
    dir="${2:-build-cost}"
    args=(-DCMAKE_BUILD_TYPE=Release)
    ;;
address)
    dir="${2:-build-cost-asan}"
    # Kept in step with scripts/sanitize.sh.
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -gline-tables-only"
        -DCMAKE_CXX_COMPILER=clang++ -DNV_SANITIZE=address,undefined -DNV_BUILD_UI=OFF
        -DNV_BUILD_BENCHMARKS=OFF "-DNV_EXTRA_UI_TESTS=Controls/Dashboard;Views/Binding")
    ;;
*)
    echo "usage: $0 [default|address] [DIR]" >&2
    exit 2
    ;;
esac
jobs="${NV_JOBS:-$(nproc)}"

rm -rf "$dir"
export CCACHE_DISABLE=1
read -r load _ </proc/loadavg
echo "tree $dir ($kind), $jobs jobs on $(nproc) cores, load $load at the start"

# Bash's `times` sums the user and system time of every child the shell has waited for, and a child
# counts the children it waited for in turn: so after the build it holds the whole build's CPU time. It
# must run in this shell: in a pipe or a $(...) it would speak for a subshell that waited for nothing.
seconds() { awk '{ n = split($0, p, "m"); s = p[2]; sub("s", "", s); print p[1] * 60 + s }' <<<"$1"; }
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
start=$(date +%s.%N)
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "$jobs" >"$dir.log" 2>&1 || {
    tail -40 "$dir.log" >&2
    exit 1
}
end=$(date +%s.%N)
times >"$times_file"
read -r cu cs < <(tail -1 "$times_file")
read -r load_end _ </proc/loadavg

cpu=$(awk -v u="$(seconds "$cu")" -v s="$(seconds "$cs")" 'BEGIN { printf "%.1f", (u + s) / 60 }')
wall=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) / 60 }')
# .ninja_log v5: start end mtime output hash, times in ms. A step with several outputs has a line for
# each (same start, end and command hash); a step run twice (restat) keeps its last line.
awk -F'\t' '!/^#/ { t[$4] = $2 - $1; id[$4] = $1 " " $2 " " $5 }
    END { for (o in t) if (!(id[o] in seen)) { seen[id[o]] = 1; print t[o] "\t" o } }' \
    "$dir/.ninja_log" >"$dir/steps.tsv"
steps=$(wc -l <"$dir/steps.tsv")
echo "wall ${wall} min, CPU (user+system) ${cpu} min, ${steps} build steps, load $load_end at the end"

echo
echo "step time by folder (summed step wall time, minutes):"
awk -F'\t' '{
    o = $2; sub("^CMakeFiles/", "", o)
    if (o ~ /^(src|tests|bench|devserver|tools)\//) { split(o, p, "/"); f = p[1] }
    else if (o ~ /\.o$/) { f = "other objects" } else { f = "links and generators" }
    s[f] += $1; all += $1
} END { for (f in s) printf "  %6.1f  %4.1f %%  %s\n", s[f] / 60000, 100 * s[f] / all, f }' "$dir/steps.tsv" |
    sort -nr
echo
echo "20 heaviest steps (seconds):"
# awk reads to the end: head would close the pipe early, and sort, killed by it, would end the script.
sort -nr "$dir/steps.tsv" | awk -F'\t' 'NR <= 20 { printf "  %6.1f  %s\n", $1 / 1000, $2 }'

# A JSON table defined in a header is compiled again by every file that includes it (see JsonTable.h).
inline_tables=$(grep -rl '^inline void describeJson(' --include='*.h' src devserver 2>/dev/null || true)
if [ -n "$inline_tables" ]; then
    echo
    echo "headers that define a describeJson (move it to the folder's <Folder>JsonTables.cpp):"
    sed 's/^/  /' <<<"$inline_tables"
fi
