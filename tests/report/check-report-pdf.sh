#!/usr/bin/env bash
# The printed documents as a word processor lays them out: each is converted to PDF with
# LibreOffice (and the Worksheet's is also written as PDF by the program itself) and its text
# checked with pdftotext (record names, formulas, numbers at the chosen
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

cp "$examples"/SensorFrontEnd* "$data"/append/Two.EQ "$data"/append/TwoEqNote2.rtf \
  "$data"/report/LongNames.* "$work"/
cd "$work"
# The calculation's own table at 3 and at 9 decimals gives the numbers the document must show.
"$cli" calc SensorFrontEnd.TV --all --save --precision 3 >calc.txt
"$cli" calc SensorFrontEnd.TV --all --precision 9 >calc9.txt
"$cli" report SensorFrontEnd.TV --mode all --probabilities --precision 3 >/dev/null 2>&1
"$cli" report SensorFrontEnd.TV --mode all --probabilities --precision 9 -o nine.doc >/dev/null 2>&1
"$cli" report SensorFrontEnd.TV --kind var --precision 3 >/dev/null
"$cli" report Two.EQ >/dev/null
# Names of 20 and 24 characters in 48 to 60 point columns, and the status "Incomplete" in the
# 45 point Status column (before the calculation); with --pdf, the program's own PDFs.
long_reports() { # ENDING [--pdf]
  local ending=$1 as=${2:-}
  "$cli" report LongNames.TV --mode summary $as -o "LongIncomplete$ending" >/dev/null 2>&1
  "$cli" report LongNames.VAR $as -o "LongVariables$ending" >/dev/null 2>&1
  "$cli" report LongNames.EQ $as -o "LongEquations$ending" >/dev/null 2>&1
}
long_reports .doc
if [ "$draws" = 1 ]; then long_reports -own.pdf --pdf; fi
"$cli" calc LongNames.TV --all --min-max --save >/dev/null
"$cli" report LongNames.TV --mode all -o LongWorksheet.doc >/dev/null
if [ "$draws" = 1 ]; then
  "$cli" report LongNames.TV --mode all --pdf -o LongWorksheet-own.pdf >/dev/null 2>&1
fi
export HOME=$work  # LibreOffice keeps its profile there
soffice --headless --convert-to pdf --outdir "$work" ./*.doc >soffice.txt 2>&1 ||
  fail "soffice: $(cat soffice.txt)"

text() { pdftotext -layout "$1" - | tr -s ' '; }
# The words that begin at a table column's left edge (points from the page's left: the margin and
# the widths of the columns before it). A name broken in its cell would stand there in pieces;
# the same name elsewhere (in the Min/Max solutions) does not count.
column_words() {
  pdftotext -tsv "$1" - | awk -F'\t' -v l="$2" '$1 == 5 && $7 > l - 2 && $7 < l + 6 { print $12 }'
}
whole_in_column() {
  local pdf=$1 left=$2 words
  shift 2
  words=$(column_words "$pdf" "$left")
  for word in "$@"; do
    grep -qxF -- "$word" <<<"$words" ||
      fail "$pdf: '$word' is not whole in its column (there: $(tr '\n' ' ' <<<"$words"))"
  done
}
# The Worksheet's Status and Name columns, the Variables' and the Equations' Name columns.
StatusColumn=97 NameColumn=142 LibraryNameColumn=97
# The Worksheet document's checks, for LibreOffice's PDF of the .doc and for the program's own
# PDF (`report --pdf`), each at 3 and 9 decimals: the same content laid out twice.
check_worksheet() {
  local pdf=$1 numbers=${2:-calc.txt}
  local work_text flat records pictures names=() statuses=()
  work_text=$(text "$pdf")
  grep -q "WORKSHEET SensorFrontEnd.TV" <<<"$work_text" || fail "$pdf: no Worksheet heading"
  # The words of the document as the PDF places them, one a line: every number of the grid
  # stands whole on one line, however narrow its column.
  pdftotext -tsv "$pdf" - | cut -f12 >words.txt
  while read -r status name minimum average maximum _; do
    grep -qF -- "$name" <<<"$work_text" || fail "$pdf: record $name missing"
    for number in "$minimum" "$average" "$maximum"; do
      grep -qxF -- "$number" words.txt || fail "$pdf: record $name: '$number' not whole"
    done
    names+=("$name") statuses+=("$status")
  done < <(tail -n +2 "$numbers")
  whole_in_column "$pdf" $NameColumn "${names[@]}"
  whole_in_column "$pdf" $StatusColumn "${statuses[@]}"
  # A formula may wrap in its narrow column: compared without blanks and line ends.
  flat=$(pdftotext "$pdf" - | tr -d ' \n')
  while IFS=$'\t' read -r _ _ name formula _; do
    grep -qF -- "${formula// /}" <<<"$flat" || fail "$pdf: record $name: formula '$formula' missing"
  done < <("$cli" show SensorFrontEnd.TV | sed -n '3,/^$/p' | sed '/^$/d')
  grep -qF "A logarithmic variable" <<<"$work_text" || fail "$pdf: a note's text is missing"
  grep -qF "minimum =" <<<"$work_text" || fail "$pdf: no Min/Max solutions"
  records=$(($(wc -l <calc.txt) - 1))
  pictures=$(($(pdfimages -list "$pdf" | wc -l) - 2))
  if [ "$draws" = 1 ]; then
    [ "$pictures" -eq "$records" ] || fail "$pdf: $pictures charts for $records records"
  else
    [ "$pictures" -eq 0 ] || fail "$pdf: $pictures charts from a program that cannot draw"
  fi
  echo "$pdf: $records records and $pictures charts"
}
check_worksheet "SensorFrontEnd Analysis Worksheet.pdf"
check_worksheet nine.pdf calc9.txt
if [ "$draws" = 1 ]; then
  out=$("$cli" report SensorFrontEnd.TV --mode all --probabilities --precision 3 --pdf \
    -o own.pdf 2>&1) || fail "report --pdf: $out"
  [ "$(head -c 5 own.pdf)" = "%PDF-" ] || fail "report --pdf wrote no PDF"
  check_worksheet own.pdf
  "$cli" report SensorFrontEnd.TV --mode all --probabilities --precision 9 --pdf -o own9.pdf \
    >/dev/null 2>&1 || fail "report --pdf --precision 9 failed"
  check_worksheet own9.pdf calc9.txt
else
  if "$cli" report SensorFrontEnd.TV --pdf -o own.pdf 2>err.txt; then
    fail "a tolvane-cli without Qt wrote a PDF"
  fi
  grep -q "writes no PDF" err.txt || fail "report --pdf without Qt said: $(cat err.txt)"
fi

# Long names stand whole in the documents LibreOffice sets and in the program's own PDFs.
long_names=(OutputStageGainLimit OutputStageGainLimit_MAX OutputStageGainLimit_MIN)
check_long_names() {
  local incomplete=$1 worksheet=$2 variables=$3 equations=$4
  whole_in_column "$incomplete" $StatusColumn Incomplete
  whole_in_column "$incomplete" $NameColumn OutputStageGainLimit
  whole_in_column "$worksheet" $NameColumn "${long_names[@]}"
  whole_in_column "$variables" $LibraryNameColumn AmbientTemperatureXY
  whole_in_column "$equations" $LibraryNameColumn OhmsLawForResistorXY
  echo "$worksheet: names whole in their columns"
}
check_long_names LongIncomplete.pdf LongWorksheet.pdf LongVariables.pdf LongEquations.pdf
if [ "$draws" = 1 ]; then
  check_long_names LongIncomplete-own.pdf LongWorksheet-own.pdf LongVariables-own.pdf \
    LongEquations-own.pdf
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
echo "documents: variables and equations as printed"
