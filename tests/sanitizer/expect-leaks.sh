#!/bin/sh
# Runs a program that leaks on purpose; succeeds only when the leak checker
# reports a leak made in a test function and one made in a slot Qt called.
set -u
out=$("$@" 2>&1)
status=$?
fail() { printf '%s\n' "$out"; echo "expect-leaks: $1" >&2; exit 1; }
[ "$status" -ne 0 ] || fail "the program ended without an error"
printf '%s\n' "$out" | grep -q 'LeakSanitizer: detected memory leaks' || fail "no leak reported"
printf '%s\n' "$out" | grep -q 'in TstLeakReported::leakFromTestFunction()' || fail "the test function's leak is hidden"
printf '%s\n' "$out" | grep -q 'in operator() .*tst_leakreported.cpp' || fail "the slot's leak is hidden"
printf '%s\n' "$out" | grep -q '^PASS   : TstLeakReported::leakFromSlot()' || fail "the slot did not run"
exit 0
