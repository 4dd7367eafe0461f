#!/usr/bin/env bash
# Redraws the pictures of the HTML horoscope report in docs/screens: its PDF page by page and its preview
# window in two themes, in both languages, with a stand-in server's chart. Run from the repository root
# after scripts/build.sh; the web engine needs an X display, so this runs under Xvfb.
set -euo pipefail
state="$(mktemp -d)"
trap 'scripts/devserver.sh stop "$state"; rm -rf "$state"' EXIT
scripts/devserver.sh start build/bin/nerivale-devserver "$state" 0
for language in en si-LK; do
    NV_API_URL="$(cat "$state/url")" NV_API_KEY="$(cat "$state/key")" QTWEBENGINE_DISABLE_SANDBOX=1 \
        xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/nerivale-report-screens "$state" "$language"
    pdftoppm -png -r 110 "$state/report-$language.pdf" "docs/screens/report-pdf-$language"
    mv "$state"/report-preview-*-"$language".png docs/screens/
done
