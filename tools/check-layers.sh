#!/bin/sh
# Fails when a file in src/ includes from a layer above its own. The layers,
# lowest first: platform; core and spreadsheet (the engine below its window);
# filelist; extract; ocr; import; shell and batch; app.
# Usage: check-layers.sh SOURCE_DIR
src="${1:?source folder}/src"
status=0

# check FOLDER ALLOWED...: every project include of FOLDER's files names an allowed folder.
check() {
    folder=$1
    shift
    allowed=$(printf '%s|' "$@")
    bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$src/$folder" |
        grep -vE "#[[:space:]]*include[[:space:]]*\"(${allowed%|})/" || true)
    if [ -n "$bad" ]; then
        echo "Includes from a higher layer in src/$folder:"
        echo "$bad" | sed "s#^$src/##"
        status=1
    fi
}

check platform platform
check core core platform
check spreadsheet/window spreadsheet platform
# The engine itself never includes its window.
bad=$(grep -rnE '#[[:space:]]*include[[:space:]]*"spreadsheet/window/' "$src/spreadsheet" --include='*' |
    grep -v "^$src/spreadsheet/window/" || true)
if [ -n "$bad" ]; then
    echo "The spreadsheet engine includes its window:"
    echo "$bad" | sed "s#^$src/##"
    status=1
fi
check spreadsheet spreadsheet platform
check filelist filelist spreadsheet core platform
check extract extract filelist spreadsheet core platform
check ocr ocr extract filelist spreadsheet core platform
check import import ocr extract filelist spreadsheet core platform
check batch batch import ocr extract filelist spreadsheet core platform
check shell shell import ocr extract filelist spreadsheet core platform
exit $status
