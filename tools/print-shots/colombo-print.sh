#!/usr/bin/env bash
# Prints the horoscope pages of the Colombo chart from the stand-in calculation server, in English and
# Sinhala, as PDF files and as pictures of their pages.
#   colombo-print.sh [BUILD [FOLDER]]
# BUILD is the build folder (default: build), FOLDER where the files go (default: docs/screens).
# Starts the server on a free port with a fresh key, runs nerivale-print-shots against it, stops it, and
# turns each PDF page into a PNG with pdftoppm.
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
NV_API_KEY="$(cat "$state/key")" "$build/bin/nerivale-print-shots" --server "$(cat "$state/url")" "$state"
for language in en si; do
    pdftoppm -r 110 -png "$state/print-colombo-$language.pdf" "$state/page"
    for page in 1 2; do
        mv "$state/page-$page.png" "$folder/print-colombo-page$page-$language.png"
    done
done
