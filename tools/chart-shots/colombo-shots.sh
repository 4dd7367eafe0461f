#!/usr/bin/env bash
# Renders the Colombo chart from the stand-in calculation server in every style, language and size.
#   colombo-shots.sh [BUILD [FOLDER]]
# BUILD is the build folder (default: build), FOLDER where the PNG files go (default: docs/screens).
# Starts the server on a free port with a fresh key, runs nerivale-chart-shots against it and stops it.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
exec "$root/tools/screen-probe/with-devserver.sh" nerivale-chart-shots "${1:-$root/build}" \
    "${2:-$root/docs/screens}"
