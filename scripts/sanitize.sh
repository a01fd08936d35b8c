#!/usr/bin/env bash
# Builds the formula and calculation test programs with the run-time checkers and runs them:
#   scripts/sanitize.sh [address|thread]...   (both when none is named)
# "address" checks memory use and undefined behaviour (AddressSanitizer + UBSan) in build-asan/
# on the formula and calculation tests, "thread" the helper threads of the calculation for data
# races (ThreadSanitizer) in build-tsan/ on the calculation tests. Any report fails the run.
# Only the core and the command line are built there, without -Werror: the compiler warns of
# copies it cannot prove safe once the checks are in.
set -euo pipefail
cd "$(dirname "$0")/.."
checks=("$@")
[ ${#checks[@]} -gt 0 ] || checks=(address thread)
jobs=$(nproc)

for check in "${checks[@]}"; do
  case $check in
    address)
      dir=build-asan
      flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
      programs=(test_core_formula test_core_calc)
      filter=*
      ;;
    thread)
      dir=build-tsan
      flags="-fsanitize=thread"
      programs=(test_core_calc) # the formula's tests run on one thread
      # The hostile worksheets are about bounded time, not threads, and take minutes here.
      filter=-HostileWorksheets.*
      ;;
    *)
      echo "usage: scripts/sanitize.sh [address|thread]..." >&2
      exit 2
      ;;
  esac
  # -O1 and line tables only: the checked build compiles in half the time and still names the
  # file and line of every report.
  [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE= \
    -DTOLVANE_BUILD_GUI=OFF -DTOLVANE_WERROR=OFF -DCMAKE_CXX_FLAGS="-O1 -g1 $flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
  cmake --build "$dir" -j "$jobs" --target "${programs[@]}"
  for program in "${programs[@]}"; do
    echo "== $program under the $check checker"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
      "$dir/tests/$program" --gtest_brief=1 --gtest_filter="$filter"
  done
done
echo "sanitizers: no report"
