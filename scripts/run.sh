#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the desktop program on an example
# Worksheet when there is a display, otherwise the command-line calculation of that example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
example=examples/Regulator.TV
dir=${TOLVANE_BUILD_DIR:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$dir/src/app/tolvane" ]; then
  exec "$dir/src/app/tolvane" "$example"
fi
echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): calculating $example with tolvane-cli."
echo "With a display, this starts the desktop program: $dir/src/app/tolvane $example"
"$dir/src/cli/tolvane-cli" --version
"$dir/src/cli/tolvane-cli" calc "$example"
