#!/usr/bin/env bash
# The fixed documents as a word processor reads them: each is converted to PDF with LibreOffice
# and its text must hold every heading of its Markdown source, in order, and no Markdown mark
# left over. Skipped (status 77) where LibreOffice or poppler-utils are missing.
#   check-fixed-docs.sh DOCS_DIR SOURCES_DIR
set -euo pipefail
docs=$1 sources=$2
for tool in soffice pdftotext; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

declare -A source_of=([Welcome]=welcome.md ["Tolvane Manual"]=manual.md
  ["WCA REPORT TEMPLATE"]=wca-report-template.md)
for name in "${!source_of[@]}"; do
  [ -f "$docs/$name.doc" ] || fail "$name.doc was not made"
  cp "$docs/$name.doc" "$work/"
done
export HOME=$work # LibreOffice keeps its profile there
(cd "$work" && soffice --headless --convert-to pdf --outdir "$work" ./*.doc >soffice.txt 2>&1) ||
  fail "soffice: $(cat "$work/soffice.txt")"

for name in "${!source_of[@]}"; do
  pdf=$work/$name.pdf
  [ -f "$pdf" ] || fail "LibreOffice made no PDF of $name.doc"
  # One line of text per line of the page, blanks squeezed, so that a heading is a whole line.
  pdftotext "$pdf" - | tr '\f' '\n' | tr -s ' ' | sed 's/^ //; s/ $//' >"$work/text"
  headings=0 at=0
  while IFS= read -r heading; do
    # The heading as printed: its marks and escapes gone.
    heading=$(sed -E 's/^#+ +//; s/`//g; s/\*\*//g; s/\\(.)/\1/g' <<<"$heading")
    line=$(awk -v h="$heading" -v from="$at" 'NR > from && $0 == h { print NR; exit }' "$work/text")
    [ -n "$line" ] || fail "$name.doc: heading '$heading' missing or out of order"
    at=$line headings=$((headings + 1))
  done < <(grep -E '^#{1,3} ' "$sources/${source_of[$name]}")
  if grep -nE '\*\*|`|^#+ |^\|' "$work/text"; then fail "$name.doc shows Markdown marks"; fi
  pages=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  echo "$name.doc: $headings headings in order, ${pages:-?} pages"
done
