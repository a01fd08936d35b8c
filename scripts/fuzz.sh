#!/usr/bin/env bash
# Runs the fuzz targets under AddressSanitizer and UBSan:
#   scripts/fuzz.sh [TARGET|all] [MINUTES]      (all targets, 30 minutes each, when not named)
# MINUTES may be written as seconds with an "s" (20s). The targets are formula, expand, tv, var,
# eq, rtf, settings, import and graphtext. Each starts from its committed seeds in
# fuzz/corpus/TARGET and keeps what it finds in build-fuzz/corpus/TARGET, so the seeds in the
# tree stay small; an input that fails a target is written to build-fuzz/findings/TARGET/ and
# fails the run. Without clang and libFuzzer (scripts/deps.sh installs them) it says so and
# does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
all=(formula expand tv var eq rtf settings import graphtext)
what=${1:-all}
length=${2:-30}
dir=${TOLVANE_FUZZ_DIR:-build-fuzz}
jobs=${TOLVANE_JOBS:-$(nproc)}

if [ "$what" = all ]; then
  targets=("${all[@]}")
elif [[ " ${all[*]} " == *" $what "* ]]; then
  targets=("$what")
else
  echo "usage: scripts/fuzz.sh [$(IFS='|'; echo "${all[*]}")|all] [MINUTES|SECONDSs]" >&2
  exit 2
fi
case $length in
  *s) seconds=${length%s} ;;
  *) seconds=$((length * 60)) ;;
esac

if ! command -v clang++ >/dev/null ||
  ! clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a | grep -q /; then
  echo "fuzz: skipped, clang++ with libFuzzer is not installed (scripts/deps.sh installs it)"
  exit 0
fi

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
[ -f "$dir/build.ninja" ] || CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja \
  -DCMAKE_BUILD_TYPE= -DTOLVANE_BUILD_GUI=OFF -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_WERROR=OFF \
  -DTOLVANE_BUILD_FUZZ=ON -DCMAKE_CXX_FLAGS="-O1 -g1 -fsanitize=fuzzer-no-link $flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$dir" -j "$jobs" --target "${targets[@]/#/fuzz_}"

failed=()
for target in "${targets[@]}"; do
  corpus=$dir/corpus/$target
  findings=$dir/findings/$target
  log=$dir/logs/$target.log
  mkdir -p "$corpus" "$findings" "$dir/logs"
  # An input counts as a hang after a minute: a run under nice on a busy machine can stall for
  # seconds at a time, and that is no finding.
  options=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$findings/")
  case $target in
    formula | expand) options+=(-dict=fuzz/formula.dict) ;;
  esac
  echo "== fuzz_$target for ${seconds} s"
  # The readers' scratch files go to memory where there is a /dev/shm: a disk would be the
  # slowest part of every run.
  if TMPDIR=${TMPDIR:-$(test -w /dev/shm && echo /dev/shm || echo /tmp)} ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$dir/fuzz/fuzz_$target" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units' "$log" || true
  else
    failed+=("$target")
    tail -n 40 "$log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $dir/findings/, logs in $dir/logs/)" >&2
  exit 1
fi
echo "fuzz: no finding"
