#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: format not checked"
  exit 0
fi
# One clang-format per batch of files, on every processor; a drifting file is named in its
# warnings ("FILE:LINE:COL: error: code should be clang-formatted").
status=0
report=$( (git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h') |
  xargs -P "$(nproc)" -n 20 clang-format --dry-run --Werror 2>&1 >/dev/null) || status=$?
mapfile -t drift < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ "$status" -ne 0 ] && [ ${#drift[@]} -eq 0 ]; then
  printf 'clang-format failed:\n%s\n' "$report"
  exit 1
fi
if [ ${#drift[@]} -gt 0 ]; then
  printf 'not formatted (run clang-format -i): %s\n' "${drift[@]}"
  exit 1
fi
echo "format: every source as clang-format makes it"
