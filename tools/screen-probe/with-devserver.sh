#!/usr/bin/env bash
# Runs a picture tool against the stand-in calculation server.
#   with-devserver.sh TOOL BUILD FOLDER [ARGS...]
# Starts BUILD's server on a free port with a fresh key, runs "BUILD/bin/TOOL --server URL FOLDER ARGS..."
# and stops the server.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
tool="$1"
build="$2"
folder="$3"
shift 3
state="$(mktemp -d)"
stop() {
    "$root/scripts/devserver.sh" stop "$state" || true
    rm -rf "$state"
}
trap stop EXIT
mkdir -p "$folder"

"$root/scripts/devserver.sh" start "$build/bin/nerivale-devserver" "$state" 0
# The key reaches the tool through its environment, never its command line.
NV_API_KEY="$(cat "$state/key")" "$build/bin/$tool" --server "$(cat "$state/url")" "$folder" "$@"
