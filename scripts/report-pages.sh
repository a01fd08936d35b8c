#!/usr/bin/env bash
# Renders a Worksheet's full report to pages for review: a copy of the Worksheet (with its
# library and notes) is calculated, printed with all records, probabilities, sensitivities and
# graphs, converted to PDF by LibreOffice and to one PNG per page by pdftoppm.
#   scripts/report-pages.sh examples/Amplifier.TV /tmp/amplifier-pages [build]
set -euo pipefail
worksheet=$1 out=$2 build=${3:-$(dirname "$0")/../build}
cli=$(cd "$build" && pwd)/src/cli/tolvane-cli
mkdir -p "$out"
out=$(cd "$out" && pwd)
base=$(basename "$worksheet" .TV)
cp "$(dirname "$worksheet")/$base".* "$out"/
cp "$(dirname "$worksheet")/$base"WorkNote*.rtf "$out"/ 2>/dev/null || true
cd "$out"
"$cli" calc "$base.TV" --all --min-max --save >/dev/null
doc=$("$cli" report "$base.TV" --mode all --probabilities --sensitivities --graphs)
HOME=$out soffice --headless --convert-to pdf --outdir "$out" "$doc" >/dev/null
pdftoppm -r 100 -png "${doc%.doc}.pdf" page
ls "$out"/page*.png
