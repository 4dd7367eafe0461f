#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in calculation server on 127.0.0.1:5080 with a
# fresh key and then the program with that key; the server stops when the program exits.
# With NV_API_URL set, the program talks to that server and no stand-in is started.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ -n "${NV_API_URL:-}" ]; then
    exec build/bin/nerivale "$@"
fi
state="$(mktemp -d)"
trap 'scripts/devserver.sh stop "$state"; rm -rf "$state"' EXIT
scripts/devserver.sh start build/bin/nerivale-devserver "$state" 5080
NV_API_URL="$(cat "$state/url")" NV_API_KEY="$(cat "$state/key")" build/bin/nerivale "$@"
