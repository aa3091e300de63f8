#!/usr/bin/env bash
# A run stopped with Ctrl-C (SIGINT) leaves its log, written as it went, and
# no scratch folder behind.
set -euo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp"
cat >"$work/long.sim" <<'SIM'
load VL_ZC310A
open ZC310A
advance 36000
SIM
TMPDIR=$work/tmp "$runner" run "$work/long.sim" --out "$work/out" >"$work/stdout" 2>"$work/stderr" &
pid=$!
# Until the run is well into its frames.
for _ in $(seq 100); do
  grep -q "line 3: advance" "$work/out/log.txt" 2>/dev/null && break
  sleep 0.1
done
sleep 0.5
kill -INT "$pid"
status=0
wait "$pid" || status=$?
fail() { echo "check_interrupt: $*" >&2; cat "$work/stdout" "$work/stderr" >&2; exit 1; }
((status == 1)) || fail "the run ended with status $status, not 1"
grep -q "interrupted: the run stops here" "$work/out/log.txt" || fail "the log does not say the run was interrupted"
grep -q "module VL_ZC310A unloaded" "$work/out/log.txt" || fail "the module was not unloaded"
leftovers=$(find "$work/tmp" -mindepth 1 -maxdepth 1 | wc -l)
((leftovers == 0)) || fail "scratch folders left: $(ls "$work/tmp")"
grep -q "interrupted" "$work/stderr" || fail "the run did not say it was interrupted"
echo "check_interrupt: passed"
