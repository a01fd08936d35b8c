#!/usr/bin/env bash
# fast_eval_check's arguments: --help prints the usage and checks nothing, arguments it does not
# take are refused with the usage and status 2 before anything runs, and counts given in digits
# are the sizes of the run.
set -euo pipefail
program=$1
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

fail() { echo "$*"; exit 1; }

for help in --help -h; do
  status=0
  "$program" "$help" >"$out" 2>"$err" || status=$?
  [ "$status" = 0 ] || fail "$help: status $status"
  head -n 1 "$out" | grep -q '^usage: fast_eval_check' || fail "$help: no usage on standard output"
  ! grep -q 'roundings:' "$out" || fail "$help ran the check"
done

refused=('--bogus' '--long 5' '5' '1e6 5' '10 -1' '10 10 x' '10 10 1 1' '10 abc')
for args in "${refused[@]}"; do
  status=0
  # shellcheck disable=SC2086 # each row is a list of words
  "$program" $args >"$out" 2>"$err" || status=$?
  [ "$status" = 2 ] || fail "'$args': status $status, not 2"
  [ ! -s "$out" ] || fail "'$args' printed: $(cat "$out")"
  grep -q '^usage: fast_eval_check' "$err" || fail "'$args': no usage on standard error"
done

"$program" 50 300 7 >"$out" 2>"$err" || fail "a small run failed: $(cat "$out" "$err")"
grep -q '^roundings: 300,' "$out" || fail "the rounding count was not used: $(cat "$out")"
grep -q '^formulas: 50,' "$out" || fail "the formula count was not used: $(cat "$out")"
