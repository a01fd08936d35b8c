#!/usr/bin/env bash
# The side-by-side comparison: Tolvane's Standard Calc (1 and 2 threads) and text evaluator,
# muparser's scalar loop and numpy, on the workloads W1, W2, W3, in one run, with the ratios
# taken within that run.
#
#   bench/compare.sh [--repeat R] [--text-sample K] [--memory [--memory-upto E]]
#
#   --repeat R       each measurement is made R times (default 5) and the table shows the median:
#                    a run of a million combinations lasts only some hundredths of a second
#   --text-sample K  combinations the text evaluator works per workload (default 20000)
#   --memory         also the peak memory (GNU time -v) of the Standard Calc of a W1-shaped
#                    record with 10^6, 10^7 ... 10^E combinations (E 8 unless --memory-upto);
#                    slow: it runs every combination of each size
#
# Installs what is missing (Debian packages), builds in build-bench/ with
# -DTOLVANE_BUILD_BENCH=ON and writes the raw measurements to build-bench/compare-results.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

text_sample=20000
repeat=5
memory=0
memory_upto=8
while [ $# -gt 0 ]; do
  case "$1" in
    --text-sample) text_sample="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --memory) memory=1; shift ;;
    --memory-upto) memory_upto="$2"; shift 2 ;;
    *) echo "usage: bench/compare.sh [--repeat R] [--text-sample K] [--memory [--memory-upto E]]" >&2
       exit 2 ;;
  esac
done

scripts/deps.sh pkg-config libmuparser-dev python3-numpy time
# Debian's numpy belongs to Debian's Python, whatever python3 comes first on the PATH.
python=/usr/bin/python3

build=build-bench
mkdir -p "$build"
log="$build/compare-build.log"
if ! { cmake -S . -B "$build" -G Ninja -DTOLVANE_BUILD_BENCH=ON -DTOLVANE_BUILD_TESTS=OFF \
         -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" -j"$(nproc)" --target make_workloads tolvane_speed muparser_speed
     } >"$log" 2>&1; then
  grep -E "error|FAILED" "$log" | head -20 >&2
  echo "compare.sh: the build failed (whole log: $log)" >&2
  exit 1
fi
bin="$build/bench"

# The shipped workload files must be what make_workloads writes today.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$bin/make_workloads" "$scratch"
for f in "$scratch"/BenchW*; do
  cmp -s "$f" "examples/$(basename "$f")" ||
    echo "warning: examples/$(basename "$f") differs from what make_workloads writes" >&2
done

results="$build/compare-results.txt"
: >"$results"
cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
[ -n "$cpu" ] || cpu="$(lscpu | sed -n 's/^Model name: *//p' | head -1)"
echo "machine cpu=\"$cpu\" cores=$(nproc) load=\"$(cut -d' ' -f1-3 /proc/loadavg)\"" >>"$results"

# The repetitions take turns, so that a disturbance of the machine falls on every contender.
for round in $(seq 1 "$repeat"); do
  for id in W1 W2 W3; do
    file="examples/Bench$id.TV"
    for threads in 1 2; do
      "$bin/tolvane_speed" calc --threads "$threads" "$file" >>"$results" || [ $? -eq 3 ]
    done
    "$bin/tolvane_speed" text --sample "$text_sample" "$file" >>"$results"
    "$bin/muparser_speed" "$id" >>"$results"
    "$python" bench/numpy_speed.py "$id" >>"$results"
  done
done

if [ "$memory" = 1 ]; then
  # 10^E combinations as four sample counts of 10 or 100.
  for e in $(seq 6 "$memory_upto"); do
    hundreds=$((e - 4))
    counts=""
    for i in 1 2 3 4; do
      if [ $((4 - i)) -lt "$hundreds" ]; then n=100; else n=10; fi
      counts="$counts${counts:+,}$n"
    done
    "$bin/make_workloads" --regulator "$counts" "$scratch/Regulator1e$e"
    for threads in 1 2; do
      status=0
      /usr/bin/time -v -o "$scratch/time.txt" "$bin/tolvane_speed" calc --threads "$threads" \
        "$scratch/Regulator1e$e.TV" >"$scratch/calc.txt" || status=$?
      # A thread count the calculation does not offer yet is left out.
      [ "$status" -eq 3 ] && continue
      [ "$status" -eq 0 ] || { cat "$scratch/calc.txt" >&2; exit 1; }
      peak="$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$scratch/time.txt")"
      echo "memory combinations=1e$e samples=$counts peak_kb=$peak" \
        "$(cut -d' ' -f3- "$scratch/calc.txt")" >>"$results"
    done
  done
fi

"$python" bench/compare_table.py "$results"
