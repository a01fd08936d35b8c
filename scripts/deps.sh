#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (the package test checks the Debian
# package with dpkg, desktop-file-validate, xmllint and the MIME tools; the desktop program Qt 6
# with its offscreen and X11 platform plugins and a font, and xvfb-run to try it without a
# screen; the report test LibreOffice and the PDF tools, with fonts of Arial's and Times New
# Roman's measures; a Chinese font, so that the pictures of notes in Chinese show its letters;
# the fuzz targets clang with libFuzzer (libclang-rt-dev)), only those missing.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev clang-format
  dpkg-dev file desktop-file-utils libxml2-utils shared-mime-info libglib2.0-bin
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core xvfb xauth
  libreoffice-writer-nogui poppler-utils fonts-liberation fonts-wqy-microhei clang libclang-rt-dev
  "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
