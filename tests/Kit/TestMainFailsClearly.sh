#!/usr/bin/env bash
# A test program run by hand must not lie: without NV_TEST_DATA it fails at once and says why, and an
# exception that escapes a test or its fixture ends it with a failure and the exception's text, not in
# Qt's crash handler.
#   TestMainFailsClearly.sh PROGRAM DATA
set -uo pipefail
program="$1"
data="$2"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs the program with a time limit; sets `out` and `status`.
run() {
    out="$(timeout 120 env "$@" "$program" 2>&1)"
    status=$?
}

run -u NV_TEST_DATA
[ "$status" -eq 1 ] || fail "without NV_TEST_DATA the exit status is $status, not 1: $out"
grep -q "NV_TEST_DATA names no folder" <<<"$out" || fail "without NV_TEST_DATA nothing says why: $out"

run NV_TEST_DATA="$data/no-such-folder"
[ "$status" -eq 1 ] || fail "with a missing data folder the exit status is $status, not 1: $out"

run NV_TEST_DATA="$data"
[ "$status" -eq 1 ] || fail "an exception in a test gave the exit status $status, not 1: $out"
grep -q "thrown by the test" <<<"$out" || fail "the test's exception is not named: $out"

run NV_TEST_DATA="$data" NV_THROW_IN_FIXTURE=1
[ "$status" -eq 1 ] || fail "an exception in a fixture gave the exit status $status, not 1: $out"
grep -q "thrown by the fixture" <<<"$out" || fail "the fixture's exception is not named: $out"

[ "$failures" -eq 0 ] || exit 1
echo "the shared test main fails clearly"
