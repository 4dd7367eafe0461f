#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need. Idempotent: apt-get runs
# only when something is missing, and `apt-get update` only then.
set -euo pipefail

PACKAGES=(
    # toolchain; clang with its sanitizer and libFuzzer runtimes builds the sanitizer trees
    g++ cmake ninja-build ccache pkg-config git clang libclang-rt-14-dev
    # Qt 6 and friends
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6-dev libqt6svgwidgets6 qt6-webengine-dev
    libqt6sql6-sqlite qt6-image-formats-plugins qcoro-qt6-dev qtkeychain-qt6-dev libgl-dev
    # JSON, HTTP, ephemeris, TLS
    libsimdjson-dev libcpp-httplib-dev libswe-dev libssl-dev
    # tests and benchmarks
    libbenchmark-dev xvfb xauth poppler-utils dbus gnome-keyring
    # fonts and zones
    fonts-inter fonts-noto-core tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
