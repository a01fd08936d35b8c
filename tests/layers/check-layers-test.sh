#!/usr/bin/env bash
# The layer check itself: a small tree with one include of each kind that must be refused, and
# the same tree without it, which must pass.
set -euo pipefail
check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/src/core/{workspace,port,formula,calc} "$root"/src/{render,ui,cli/charts}
echo '#include "workspace/Records.h"' >"$root/src/core/formula/Eval.h"
echo '#include "formula/Eval.h"' >"$root/src/core/calc/Run.h"
echo '#include "render/Picture.h"' >"$root/src/ui/Window.h"
echo '#include <QPainter>' >"$root/src/render/Picture.h"
printf '#include <QImage>\n#include "render/Picture.h"\n' >"$root/src/cli/charts/Charts.cpp"
"$check" "$root" >/dev/null || { echo "a clean tree was refused"; exit 1; }

refused=(
  'src/core/formula/Eval.h|#include "calc/Run.h"'
  'src/core/workspace/Records.h|#include "port/Ui.h"'
  'src/core/windows/Grid.h|#include "report/ReportBuild.h"'
  'src/core/calc/Run.h|#include <QString>'
  'src/render/Picture.h|#include "ui/Window.h"'
  'src/cli/Main.cpp|#include "render/Picture.h"'
  'src/cli/Main.cpp|#include <QCoreApplication>'
  'src/cli/charts/Charts.cpp|#include "ui/Window.h"'
  'src/core/shell/Start.h|// an area nobody ranked'
)
for row in "${refused[@]}"; do
  file=$root/${row%%|*}
  mkdir -p "$(dirname "$file")"
  cp "$file" "$file.keep" 2>/dev/null || : >"$file.keep"
  echo "${row#*|}" >>"$file"
  if "$check" "$root" >/dev/null; then
    echo "not refused: ${row#*|} in ${row%%|*}"
    exit 1
  fi
  mv "$file.keep" "$file"
  [ -s "$file" ] || rm "$file"
done
rmdir "$root/src/core/shell" 2>/dev/null || true
"$check" "$root" >/dev/null || { echo "the tree was not restored"; exit 1; }
echo "layer check: ${#refused[@]} upward includes refused, clean tree passed"
