#!/bin/sh
# Makes scans of real pages for bench_ocr: pages of the benchmark corpus's
# PDFs (manuals with prose, lists, code, tables and headings) drawn to
# images, degraded as office scanners and fax machines give them, and wrapped
# back as PDFs of images only. Each KIND-NAME.pdf has beside it KIND-NAME.txt,
# the text pdftotext reads on the original pages: the truth.
# Usage: make-scans.sh CORPUS_DIR DEST_DIR   (kept once made; remove DEST_DIR/DONE to make it again)
set -eu
CORPUS=$1
DEST=$2
[ -f "$DEST/DONE" ] && exit 0
mkdir -p "$DEST"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# page(s) of a corpus file, drawn grey at DPI into $WORK/page-N.pgm
draw() { # FILE FIRST LAST DPI
  pdftoppm -gray -r "$4" -f "$2" -l "$3" "$CORPUS/$1" "$WORK/page"
}

# The degradations, each of a grey page at its resolution into a file
# img2pdf wraps as it stands (1-bit PNG, grey PNG or JPEG).
degrade() { # KIND IN OUT_STEM ; prints the file written
  # shellcheck disable=SC2086
  case $1 in
  bw200 | bw300) convert "$2" $DENSITY -threshold 55% -type bilevel "$3.png" && echo "$3.png" ;;
  speckle200) convert "$2" $DENSITY -seed 27 -attenuate 0.15 +noise Impulse -threshold 55% -type bilevel "$3.png" &&
    echo "$3.png" ;;
  grey200) convert "$2" $DENSITY -level 0%,100%,0.6 +level 25%,88% -seed 27 -attenuate 0.6 +noise Gaussian "$3.png" &&
    echo "$3.png" ;;
  blur) convert "$2" $DENSITY -blur 0x1.6 "$3.png" && echo "$3.png" ;;
  jpeg40) convert "$2" $DENSITY -quality 40 "$3.jpg" && echo "$3.jpg" ;;
  jpeg50) convert "$2" $DENSITY -quality 50 "$3.jpg" && echo "$3.jpg" ;;
  skew) convert "$2" $DENSITY -background white -rotate "$SKEW" +repage "$3.png" && echo "$3.png" ;;
  turned) convert "$2" $DENSITY -rotate 90 "$3.png" && echo "$3.png" ;;
  grey300 | columns) convert "$2" $DENSITY "$3.png" && echo "$3.png" ;;
  esac
}

dpi_of() {
  case $1 in *200 | jpeg*) echo 200 ;; *) echo 300 ;; esac
}

# A page counts when it has a fair amount of text, is not mostly a picture,
# and is in a Latin script, which the engine's English data reads.
has_text() { # FILE PAGE
  pdftotext -f "$2" -l "$2" "$CORPUS/$1" "$WORK/text" 2>/dev/null || return 1
  n=$(tr -d ' \n\f' < "$WORK/text" | wc -c)
  ascii=$(tr -d ' \n\f' < "$WORK/text" | tr -cd '\0-\177' | wc -c)
  [ "$n" -ge 600 ] && [ "$n" -le 6000 ] && [ $((ascii * 10)) -ge $((n * 9)) ]
}

# Files of the corpus in a fixed order, every STRIDE-th that has pages with text.
files=$(awk -F'\t' 'NR > 1 && $6 >= 3 { print $1 }' "$CORPUS/MANIFEST.tsv" | sort)
kinds="bw200 bw300 speckle200 grey200 grey300 blur jpeg40 jpeg50 skew turned"
# shellcheck disable=SC2086
set -- $kinds
i=0
skews="0.8 1.5 2.2 3.0 -1.2 -2.6"
for f in $files; do
  i=$((i + 1))
  [ $((i % 5)) -eq 0 ] || continue
  pages=$(awk -F'\t' -v f="$f" '$1 == f { print $6 }' "$CORPUS/MANIFEST.tsv")
  page=$(((i * 13) % pages + 1))
  tries=0
  while ! has_text "$f" "$page" && [ $tries -lt 8 ]; do
    page=$((page % pages + 1))
    tries=$((tries + 1))
  done
  has_text "$f" "$page" || continue
  kind=$1
  shift
  # shellcheck disable=SC2086
  [ $# -gt 0 ] || set -- $kinds
  # Every third file of grey pages at 300 dpi has three pages.
  last=$page
  if [ "$kind" = grey300 ] && [ $((page + 2)) -le "$pages" ]; then last=$((page + 2)); fi
  dpi=$(dpi_of "$kind")
  DENSITY="-units PixelsPerInch -density $dpi"
  SKEW=$(echo "$skews" | cut -d' ' -f$((i % 6 + 1)))
  rm -f "$WORK"/page*
  draw "$f" "$page" "$last" "$dpi"
  stem="$kind-$(echo "$f" | sed 's/\.pdf$//' | cut -c1-40)-p$page"
  images=
  for p in "$WORK"/page*.pgm; do
    images="$images $(degrade "$kind" "$p" "${p%.pgm}")"
  done
  # shellcheck disable=SC2086
  img2pdf -o "$DEST/$stem.pdf" $images
  pdftotext -f "$page" -l "$last" "$CORPUS/$f" "$DEST/$stem.txt"
  echo "$stem"
done
# Pages of two columns of prose, which a person reads one column after the
# other (none of the pages above has columns), scanned grey at 300 dpi.
f=groff__groff-base_examples_mom_sample_docs.pdf
for page in 10 11; do
  rm -f "$WORK"/page*
  draw "$f" "$page" "$page" 300
  stem="columns-$(echo "$f" | sed 's/\.pdf$//' | cut -c1-40)-p$page"
  DENSITY="-units PixelsPerInch -density 300"
  img2pdf -o "$DEST/$stem.pdf" "$(degrade columns "$WORK"/page*.pgm "$WORK/page")"
  pdftotext -f "$page" -l "$page" "$CORPUS/$f" "$DEST/$stem.txt"
  echo "$stem"
done
touch "$DEST/DONE"
