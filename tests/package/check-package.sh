#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root and checks what
# an installation gives: the programs run from there on the installed examples, the package
# depends on the libraries the programs link, the desktop entry, the file types and the manual
# pages are well formed. Exit status 77 (a skipped test) where dpkg is missing.
#   check-package.sh BUILD_DIR CPACK VERSION
set -uo pipefail
build=$1 cpack=$2 version=$3

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed, so no Debian package can be built here"
    exit 77
  fi
done

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
status=0
fail() { echo "FAIL: $*"; status=1; }
need() { command -v "$1" >/dev/null || { fail "$1 is missing (scripts/deps.sh installs it)"; return 1; }; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
deb=$(ls "$work"/out/tolvane_*.deb)
echo "built $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6; do
  [[ ",$depends," == *" $lib "* || ",$depends," == *",$lib "* ]] || fail "Depends does not name $lib"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
examples=$usr/share/tolvane/examples

# Only the programs go to bin/, none of the test or benchmark programs.
for f in "$usr"/bin/*; do
  case $(basename "$f") in tolvane-cli | tolvane) ;; *) fail "unexpected program $f" ;; esac
done

cli=$usr/bin/tolvane-cli
out=$("$cli" --version) || fail "tolvane-cli --version failed"
[ "$out" = "tolvane-cli $version" ] || fail "tolvane-cli --version printed '$out'"

# The calculation of an installed example, and its numbers as the source tree's example gives.
out=$("$cli" calc "$examples/Regulator.TV") || fail "calc of the installed Regulator.TV failed"
echo "$out" | grep -Eq '^ALERT +Vout +4\.76435 ' || fail "calc printed: $out"
out=$("$cli" calc "$examples/SensorFrontEnd.TV" --all --min-max) ||
  fail "calc of the installed SensorFrontEnd.TV failed"
for name in Vzero Span AttdB AttdB_MAX AttdB_MIN; do
  echo "$out" | grep -Eq "^[A-Z]+ +$name " || fail "calc of SensorFrontEnd.TV has no $name"
done
out=$("$cli" show "$examples/BearingStack.TV") || fail "show of the installed BearingStack.TV failed"
echo "$out" | grep -q '^  A circular reference$' || fail "the installed notes are not shown"
for f in "$source_dir"/examples/*; do
  name=$(basename "$f")
  case $name in Bench*) continue ;; esac
  cmp -s "$f" "$examples/$name" || fail "examples/$name is not installed as it is"
done
[ -d "$usr/share/tolvane/docs" ] || fail "no share/tolvane/docs folder"
# The fixed documents the program copies into the user's folder, each an RTF document.
for doc in "Welcome.doc" "Tolvane Manual.doc" "WCA REPORT TEMPLATE.doc"; do
  file=$usr/share/tolvane/docs/$doc
  if [ ! -f "$file" ]; then
    fail "$doc is not installed"
  elif [ "$(head -c 6 "$file")" != '{\rtf1' ]; then
    fail "$doc is not an RTF document"
  fi
done

# The file types: well formed, accepted by the database builder, and matched by extension and
# by the first field.
mime=$usr/share/mime/packages/tolvane.xml
if need xmllint; then xmllint --noout "$mime" || fail "xmllint refuses $mime"; fi
if need update-mime-database; then
  mkdir -p "$work/mime/packages"
  cp "$mime" "$work/mime/packages/"
  if update-mime-database "$work/mime" >"$work/mime.log" 2>&1; then
    for t in worksheet:tv variables:var equations:eq; do
      grep -q "^50:application/x-tolvane-${t%%:*}:\*\.${t##*:}$" "$work/mime/globs2" ||
        fail "no *.${t##*:} glob for ${t%%:*}"
    done
    for m in TVWORK WCWORK TVVAR WCAVAR TVEQ WCAEQ; do
      grep -aq "\"$m\"" "$work/mime/magic" || fail "no magic for $m"
    done
    if command -v gio >/dev/null; then
      # Without an extension only the first field tells the kind.
      cp "$examples/Regulator.VAR" "$work/lib"
      cp "$source_dir/tests/data/files/Old40.EQ" "$work/old-equations"
      cp "$examples/BearingStack.TV" "$work/lowercase.tv"
      for t in lib:variables old-equations:equations lowercase.tv:worksheet; do
        got=$(XDG_DATA_DIRS="$work:/usr/share" gio info -a standard::content-type \
          "$work/${t%%:*}" | sed -n 's/.*standard::content-type: //p')
        [ "$got" = "application/x-tolvane-${t##*:}" ] || fail "${t%%:*} is taken for '$got'"
      done
    fi
  else
    cat "$work/mime.log"
    fail "update-mime-database refuses $mime"
  fi
fi

# The desktop entry and the icon come with the desktop program; without it the entry of the
# source tree is checked.
entry=$usr/share/applications/tolvane.desktop
if [ -x "$usr/bin/tolvane" ]; then
  [ -f "$entry" ] || fail "the desktop program is installed without its entry"
  [ -f "$usr/share/icons/hicolor/scalable/apps/tolvane.svg" ] || fail "no scalable icon"
  for size in 16 22 24 32 48 64 128 256; do
    [ -f "$usr/share/icons/hicolor/${size}x$size/apps/tolvane.png" ] || fail "no $size px icon"
  done
  [ -f "$usr/share/man/man1/tolvane.1.gz" ] || fail "no manual page for tolvane"
  # Asked from a terminal with no display, the desktop program answers without making a window.
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/tolvane" --version 2>&1) ||
    fail "tolvane --version failed without a display: $out"
  [ "$out" = "tolvane $version" ] || fail "tolvane --version printed '$out'"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/tolvane" --help 2>&1) ||
    fail "tolvane --help failed without a display: $out"
  [[ $out == usage:\ tolvane* ]] || fail "tolvane --help printed '$out'"
else
  [ ! -e "$entry" ] || fail "a desktop entry is installed without the desktop program"
  echo "the desktop program is not in this build: the entry of the source tree is checked"
  entry=$source_dir/packaging/tolvane.desktop
fi
if need desktop-file-validate; then
  out=$(desktop-file-validate "$entry" 2>&1)
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi

for page in "$usr"/share/man/man1/*.1.gz; do
  gzip -t "$page" || fail "$page is not a gzip file"
  if command -v groff >/dev/null; then
    out=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$out" ] || fail "groff warns about $page: $out"
  fi
done
[ -f "$usr/share/man/man1/tolvane-cli.1.gz" ] || fail "no manual page for tolvane-cli"

[ $status -eq 0 ] && echo "package checked"
exit $status
