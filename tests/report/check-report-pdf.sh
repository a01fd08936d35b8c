#!/usr/bin/env bash
# The printed documents as a word processor lays them out: each is converted to PDF with
# LibreOffice and its text checked with pdftotext (record names, formulas, numbers at the chosen
# precision, note texts) and its pictures counted with pdfimages. Skipped (status 77) where
# LibreOffice or poppler-utils are missing.
set -euo pipefail
cli=$1 examples=$2 data=$3 draws=$4
for tool in soffice pdftotext pdfimages; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp "$examples"/SensorFrontEnd* "$data"/append/Two.EQ "$data"/append/TwoEqNote2.rtf "$work"/
cd "$work"
# The calculation's own table at 3 decimals gives the numbers the document must show.
"$cli" calc SensorFrontEnd.TV --all --save --precision 3 >calc.txt
"$cli" report SensorFrontEnd.TV --mode all --probabilities --precision 3 >/dev/null 2>&1
"$cli" report SensorFrontEnd.TV --kind var --precision 3 >/dev/null
"$cli" report Two.EQ >/dev/null
export HOME=$work  # LibreOffice keeps its profile there
soffice --headless --convert-to pdf --outdir "$work" ./*.doc >soffice.txt 2>&1 ||
  fail "soffice: $(cat soffice.txt)"

text() { pdftotext -layout "$1" - | tr -s ' '; }
work_text=$(text "SensorFrontEnd Analysis Worksheet.pdf")
grep -q "WORKSHEET SensorFrontEnd.TV" <<<"$work_text" || fail "no Worksheet heading"
# The words of the document as the PDF places them, one a line. A number wider than its
# 39-point column wraps inside it (after a sign, after "E-", or after seven characters): such a
# number may stand as a first piece of at least five characters; the others stand whole.
pdftotext -tsv "SensorFrontEnd Analysis Worksheet.pdf" - | cut -f12 >words.txt
shown() {
  grep -qxF -- "$1" words.txt && return 0
  [ ${#1} -gt 7 ] || return 1
  awk -v n="${1#-}" 'length($0) >= 5 && index(n, $0) == 1 { found = 1 } END { exit !found }' words.txt
}
while read -r _ name minimum average maximum _; do
  grep -qF -- "$name" <<<"$work_text" || fail "record $name missing"
  for number in "$minimum" "$average" "$maximum"; do
    shown "$number" || fail "record $name: '$number' missing"
  done
done < <(tail -n +2 calc.txt)
# A formula may wrap in its narrow column: compared without blanks and line ends.
flat=$(pdftotext "SensorFrontEnd Analysis Worksheet.pdf" - | tr -d ' \n')
while IFS=$'\t' read -r _ _ name formula _; do
  grep -qF -- "${formula// /}" <<<"$flat" || fail "record $name: formula '$formula' missing"
done < <("$cli" show SensorFrontEnd.TV | sed -n '3,/^$/p' | sed '/^$/d')
grep -qF "A logarithmic variable" <<<"$work_text" || fail "a note's text is missing"
grep -qF "minimum =" <<<"$work_text" || fail "no Min/Max solutions"
records=$(($(wc -l <calc.txt) - 1))
pictures=$(($(pdfimages -list "SensorFrontEnd Analysis Worksheet.pdf" | wc -l) - 2))
if [ "$draws" = 1 ]; then
  [ "$pictures" -eq "$records" ] || fail "$pictures charts for $records records"
else
  [ "$pictures" -eq 0 ] || fail "$pictures charts from a program that cannot draw"
fi

var_text=$(text "SensorFrontEnd Analysis Variables.pdf")
for word in "VARIABLES SensorFrontEnd.VAR" Name Description Samples Peaking LOG LIN; do
  grep -qF -- "$word" <<<"$var_text" || fail "Variables document: '$word' missing"
done
eq_text=$(text "Two Equations.pdf")
for word in "EQUATIONS Two.EQ" Ohm "I*R" power "V*I"; do
  grep -qF -- "$word" <<<"$eq_text" || fail "Equations document: '$word' missing"
done
grep -qF "power note" <<<"$eq_text" || fail "the equation's note is missing"
echo "documents: $records records and $pictures charts, variables and equations as printed"
