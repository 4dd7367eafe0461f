#!/bin/sh
# Starts an unlocked keyring in a throw-away home inside the current session bus, then runs the test.
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'nerivale-test' | gnome-keyring-daemon --unlock --components=secrets)"
"$@"
