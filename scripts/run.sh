#!/usr/bin/env bash
# Installs what is missing, builds, and runs the command-line program's main job: the
# calculation of an example Worksheet.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
build/src/cli/tolvane-cli --version
build/src/cli/tolvane-cli calc examples/Regulator.TV
