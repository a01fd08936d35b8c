#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: format not checked"
  exit 0
fi
drift=()
while IFS= read -r f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || drift+=("$f")
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h')
if [ ${#drift[@]} -gt 0 ]; then
  printf 'not formatted (run clang-format -i): %s\n' "${drift[@]}"
  exit 1
fi
echo "format: every source as clang-format makes it"
