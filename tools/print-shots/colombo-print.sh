#!/usr/bin/env bash
# Prints the horoscope pages of the Colombo chart from the stand-in calculation server, in English and
# Sinhala, as PDF files and as pictures of their pages.
#   colombo-print.sh [BUILD [FOLDER]]
# BUILD is the build folder (default: build), FOLDER where the files go (default: docs/screens).
# Runs nerivale-print-shots against a stand-in server and turns each PDF page into a PNG with pdftoppm.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
folder="${2:-$root/docs/screens}"
pdfs="$(mktemp -d)"
trap 'rm -rf "$pdfs"' EXIT
mkdir -p "$folder"

"$root/tools/screen-probe/with-devserver.sh" nerivale-print-shots "$build" "$pdfs"
for language in en si; do
    pdftoppm -r 110 -png "$pdfs/print-colombo-$language.pdf" "$pdfs/page"
    for page in 1 2; do
        mv "$pdfs/page-$page.png" "$folder/print-colombo-page$page-$language.png"
    done
done
