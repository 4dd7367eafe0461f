#!/usr/bin/env bash
# Pictures of the ashtakavarga, aspects, astronomy, predictions and Sripati tabs with the Colombo
# file's chart.
#   table-tab-shots.sh [BUILD [FOLDER]]
# BUILD is the build folder (default: build), FOLDER where the PNG files go (default: docs/screens).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
exec "$root/tools/screen-probe/with-devserver.sh" nerivale-tab-screens "${1:-$root/build}" \
    "${2:-$root/docs/screens}" "$root/tests/data/horoscope/colombo.vrhf"
