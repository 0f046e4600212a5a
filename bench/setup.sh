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

# The OCR comparison's peers, and what makes its scans of real pages.
missing=
for p in ocrmypdf tesseract-ocr imagemagick img2pdf; do
  dpkg-query -W -f='${Status}' $p 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing the OCR comparison's tools:$missing"
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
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

# Scans of the corpus's real pages for the OCR comparison, made once.
sh "$HERE/make-scans.sh" "$CORPUS" "$HERE/scans"
