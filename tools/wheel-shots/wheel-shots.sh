#!/usr/bin/env bash
# Renders the magic wheel, the transit graph and the Sudarshana chakra from the stand-in calculation server.
#   wheel-shots.sh [BUILD [FOLDER]]
# BUILD is the build folder (default: build), FOLDER where the PNG files go (default: docs/screens).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
folder="${2:-$root/docs/screens}"
mkdir -p "$folder"
"$root/scripts/devserver.sh" run "$build/bin/nerivale-devserver" "$build/bin/nerivale-wheel-shots" "$folder"
