#!/bin/sh
# Installs what the benchmarks compare against and gathers their PDF corpus,
# each only when missing. Usage: setup.sh CORPUS_DIR
set -eu
CORPUS=$1
HERE=$(dirname "$0")
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi

if ! command -v soffice >/dev/null 2>&1; then
  echo "Installing LibreOffice Calc (headless) for the whole-job comparison..."
  $SUDO apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends libreoffice-calc-nogui
fi

if ! command -v ocrmypdf >/dev/null 2>&1 || ! command -v tesseract >/dev/null 2>&1; then
  echo "Installing ocrmypdf and the tesseract program for the OCR comparison..."
  $SUDO apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ocrmypdf tesseract-ocr
fi

# The layout benchmark renders its table documents with LibreOffice Writer,
# with groff's tbl and PDF output, and with Chromium's print to PDF.
missing=
dpkg-query -W -f='${Status}' libreoffice-writer-nogui 2>/dev/null | grep -q "ok installed" ||
  missing="$missing libreoffice-writer-nogui"
command -v gropdf >/dev/null 2>&1 || missing="$missing groff"
command -v chromium >/dev/null 2>&1 || missing="$missing chromium"
if [ -n "$missing" ]; then
  echo "Installing the table renderers for the layout benchmark:$missing"
  $SUDO apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi

if [ ! -f "$CORPUS/MANIFEST.tsv" ]; then
  echo "Gathering the benchmark corpus into $CORPUS..."
  rm -rf "$CORPUS"
  sh "$HERE/make-corpus.sh" "$CORPUS"
fi
