#!/usr/bin/env bash
# Pictures of the ashtakavarga, aspects, astronomy, predictions and Sripati tabs with the Colombo
# file's chart.
#   table-tab-shots.sh [BUILD [FOLDER]]
# BUILD is the build folder (default: build), FOLDER where the PNG files go (default: docs/screens).
# Starts the stand-in server on a free port with a fresh key, runs nerivale-tab-screens against it and
# stops it.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
folder="${2:-$root/docs/screens}"
state="$(mktemp -d)"
stop() {
    "$root/scripts/devserver.sh" stop "$state" || true
    rm -rf "$state"
}
trap stop EXIT
mkdir -p "$folder"

"$root/scripts/devserver.sh" start "$build/bin/nerivale-devserver" "$state" 0
# The key reaches the tool through its environment, never its command line.
NV_API_KEY="$(cat "$state/key")" "$build/bin/nerivale-tab-screens" --server "$(cat "$state/url")" "$folder" \
    "$root/tests/data/horoscope/colombo.vrhf"
