#!/usr/bin/env bash
# Redraws the pictures of the analysis, chart information, Shadvarga, zoomed grid and vahana windows in
# docs/screens with a stand-in server's answers. Run from the repository root after scripts/build.sh.
set -euo pipefail
state="$(mktemp -d)"
trap 'scripts/devserver.sh stop "$state"; rm -rf "$state"' EXIT
scripts/devserver.sh start build/bin/nerivale-devserver "$state" 0
for language in en si-LK; do
    NV_API_URL="$(cat "$state/url")" NV_API_KEY="$(cat "$state/key")" \
        build/bin/nerivale-info-window-screens docs/screens "$language"
done
