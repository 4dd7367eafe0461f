#!/usr/bin/env bash
# Redraws the KP dashboard pictures in docs/screens from the stand-in calculation server.
#   kp-screens.sh [BUILD [FOLDER]]
# BUILD is the build folder (default: build), FOLDER where the PNG files go (default: docs/screens).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
exec "$root/tools/screen-probe/with-devserver.sh" nerivale-kp-screens "${1:-$root/build}" \
    "${2:-$root/docs/screens}"
