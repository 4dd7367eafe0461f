#!/usr/bin/env bash
# Renders one page of every print kind and the five booklet sheets, in English and Sinhala, from the
# sample inputs: PDFs by the thumbnail program, PNGs by pdftoppm, into docs/screens/print-pages.
set -euo pipefail
build=${1:-build}
out=${2:-docs/screens/print-pages}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bin/nerivale-print-thumbs" --pages "$scratch"
mkdir -p "$out"
for pdf in "$scratch"/*.pdf; do
    pdftoppm -png -r 80 "$pdf" "$out/$(basename "$pdf" .pdf)"
done
ls "$out"
