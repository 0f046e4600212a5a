#!/bin/sh
# Installs the build into a scratch root under /usr, as the package does, and
# checks what desktops and software centres read there: the desktop entry and
# the AppStream metadata pass their validators, the icon they name is there
# in every size, and the links, the converter worker, the manual page and the
# completion are in place.
# Usage: installed-tree.sh BUILD_DIR APP_ID. Exit status 77 (skipped) when a
# validator is not installed (`make test` installs them).
set -eu
build=$1
id=$2
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed (make test installs it)"
        exit 77
    fi
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
status=0
fail() {
    echo "$*"
    status=1
}

desktop-file-validate "$share/applications/$id.desktop" || fail "The desktop entry does not validate."
# The id's domain stands for the project's own until it has one, so the
# validator's note on an unknown top-level domain is only a hint here.
strict="--no-net --strict --override=cid-maybe-not-rdns=pedantic"
# shellcheck disable=SC2086
appstreamcli validate $strict "$share/metainfo/$id.metainfo.xml" || fail "The metadata does not validate."
# shellcheck disable=SC2086
appstreamcli validate-tree $strict "$root" || fail "The installed tree does not validate."

grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "The desktop entry names another icon."
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "No scalable icon."
for size in 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    # A PNG's width and height are the 4-byte numbers after its first 16 bytes.
    dimensions=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
    [ "$dimensions" = "${size}x$size" ] || fail "The ${size} px icon is ${dimensions:-missing}."
done
for program in tabulark tabulark-batch; do
    [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program does not lead to the program."
done
# The programs start the converter worker from their own folder.
batch=$(readlink -f "$root/usr/bin/tabulark-batch")
[ -x "$(dirname "$batch")/tabulark-converter" ] || fail "No converter worker beside the programs."
[ -f "$share/man/man1/tabulark-batch.1.gz" ] || fail "No manual page."
[ -f "$share/bash-completion/completions/tabulark-batch" ] || fail "No bash completion."
exit $status
