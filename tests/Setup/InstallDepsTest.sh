#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for apt and dpkg-query on PATH: with everything installed it
# must not touch apt; with a package missing, --check names it and fails, and an install that leaves it
# missing (as a virtual name would) fails instead of passing quietly.
set -uo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

mkdir "$work/bin"
for tool in apt-get apt sudo; do
    cat >"$work/bin/$tool" <<STUB
#!/bin/sh
echo "$tool \$*" >>"$work/apt-calls"
exit \${NV_FAKE_APT_STATUS:-1}
STUB
    chmod +x "$work/bin/$tool"
done
real_dpkg_query="$(command -v dpkg-query)"

# Everything installed (ctest runs after set-up): no apt, at once, and --check passes silently.
out="$(PATH="$work/bin:$PATH" "$script" 2>&1)"
[ $? -eq 0 ] || fail "install with everything installed exited non-zero: $out"
[ ! -e "$work/apt-calls" ] || fail "apt was called with everything installed: $(cat "$work/apt-calls")"
out="$(PATH="$work/bin:$PATH" "$script" --check 2>&1)"
[ $? -eq 0 ] || fail "--check with everything installed exited non-zero: $out"
[ -z "$out" ] || fail "--check with everything installed printed: $out"
rm -f "$work/apt-calls"

# dpkg no longer reports git: --check names only it and fails, without apt.
cat >"$work/bin/dpkg-query" <<STUB
#!/bin/sh
"$real_dpkg_query" "\$@" | grep -v '^git '
STUB
chmod +x "$work/bin/dpkg-query"
out="$(PATH="$work/bin:$PATH" "$script" --check 2>&1)"
[ $? -eq 1 ] || fail "--check with git missing did not exit 1: $out"
[ "$out" = "Missing packages: git" ] || fail "--check with git missing printed: $out"
[ ! -e "$work/apt-calls" ] || fail "--check called apt: $(cat "$work/apt-calls")"

# The install asks apt for git alone; git still unreported afterwards is an error, not a success.
out="$(PATH="$work/bin:$PATH" NV_FAKE_APT_STATUS=0 "$script" 2>&1)"
[ $? -ne 0 ] || fail "an install that left git missing exited 0: $out"
grep -q "Still not installed after apt-get: git" <<<"$out" || fail "no word of git still missing: $out"
calls="$(cat "$work/apt-calls" 2>/dev/null)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo "
[ "$calls" = "$(printf '%sapt-get update -qq\n%sapt-get install -y -qq --no-install-recommends git' "$sudo" "$sudo")" ] ||
    fail "apt calls were: $calls"

if [ $failures -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "install-deps.sh: every case passed"
