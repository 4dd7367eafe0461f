#!/usr/bin/env bash
# Runs the thumbnail program twice and checks that both runs and the committed pictures are the same bytes
# (the committed ones are left out when their folder is given as "-").
set -euo pipefail
tool=$1 committed=$2 scratch=$3 count=${4:-12}
rm -rf "$scratch"
mkdir -p "$scratch/a" "$scratch/b"
QT_QPA_PLATFORM=offscreen "$tool" "$scratch/a"
QT_QPA_PLATFORM=offscreen "$tool" "$scratch/b"
status=0
for png in "$scratch"/a/*.png; do
    name=$(basename "$png")
    cmp -s "$png" "$scratch/b/$name" || { echo "differs between runs: $name"; status=1; }
    [ "$committed" = - ] || cmp -s "$png" "$committed/$name" || { echo "differs from the committed picture: $name"; status=1; }
done
[ "$(ls "$scratch"/a/*.png | wc -l)" -eq "$count" ] || { echo "expected $count pictures"; status=1; }
exit $status
