#!/usr/bin/env bash
# Renders one page of every print kind and the five booklet sheets, in English and Sinhala, from the
# sample inputs: PDFs by the thumbnail program, PNGs by pdftoppm, into docs/screens (print-<kind>-<lang>.png,
# the booklet as print-booklet-<lang>-<sheet>.png).
set -euo pipefail
build=${1:-build}
out=${2:-docs/screens}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bin/nerivale-print-thumbs" --pages "$scratch"
mkdir -p "$out"
for pdf in "$scratch"/*.pdf; do
    name=$(basename "$pdf" .pdf)
    if [ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 1 ]; then
        pdftoppm -png -r 80 -singlefile "$pdf" "$out/$name"
    else
        pdftoppm -png -r 80 "$pdf" "$out/$name"
    fi
done
