#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the formula and calculation tests
# again under the memory, undefined-behaviour and thread checkers (scripts/sanitize.sh), and
# every fuzz target for 20 seconds on its committed seeds (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
(cd "${TOLVANE_BUILD_DIR:-build}" && ctest --output-on-failure -j "$(nproc)")
scripts/sanitize.sh
scripts/fuzz.sh all 20s
