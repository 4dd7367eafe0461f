#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need. With everything installed it
# calls no apt at all (no network, no sudo); `apt-get update` and the install run only for what is missing.
#   scripts/install-deps.sh          install what is missing
#   scripts/install-deps.sh --check  list what is missing; exit 1 if anything is
# Names here must be real packages: a virtual name (one only "provided" by another package) is never
# reported installed, so it would send every start to apt; the install below refuses it.
set -euo pipefail

PACKAGES=(
    # toolchain; clang with its sanitizer and libFuzzer runtimes builds the sanitizer trees; lld links
    g++ cmake ninja-build ccache pkg-config git clang libclang-rt-14-dev lld
    # Qt 6 and friends
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svgwidgets6 qt6-webengine-dev
    libqt6sql6-sqlite qt6-image-formats-plugins qcoro-qt6-dev qtkeychain-qt6-dev libgl-dev
    # JSON, HTTP, ephemeris, TLS
    libsimdjson-dev libcpp-httplib-dev libswe-dev libssl-dev
    # tests and benchmarks
    libbenchmark-dev xvfb xauth poppler-utils dbus gnome-keyring
    # the on-screen check: pointer and keys (xdotool), a grab through the window tree (xwd)
    xdotool x11-apps
    # a window manager, for pictures of a window with its frame and title-bar icon and the check that the
    # window opens where it closed, which reads the frame's size (xprop)
    openbox x11-utils
    # fonts and zones
    fonts-dejavu-core fonts-inter fonts-noto-core tzdata
)

check=false
case "${1:-}" in
    "") ;;
    --check) check=true ;;
    *)
        echo "usage: $0 [--check]" >&2
        exit 2
        ;;
esac

# The listed packages that dpkg does not report installed, one dpkg-query for all of them.
missing_packages() {
    local -A installed=()
    local name status
    while read -r name status; do
        if [ "$status" = installed ]; then
            installed["$name"]=1
        fi
    done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
    local p
    for p in "${PACKAGES[@]}"; do
        if [ -z "${installed[$p]:-}" ]; then
            echo "$p"
        fi
    done
}

mapfile -t missing < <(missing_packages)

if $check; then
    if [ ${#missing[@]} -eq 0 ]; then
        exit 0
    fi
    echo "Missing packages: ${missing[*]}"
    exit 1
fi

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

mapfile -t still < <(missing_packages)
if [ ${#still[@]} -ne 0 ]; then
    echo "Still not installed after apt-get: ${still[*]} (a virtual package name? list the real package)" >&2
    exit 1
fi
