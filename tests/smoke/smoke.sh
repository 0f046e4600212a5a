#!/bin/sh
# Starts the real program under a virtual X display, finds its window by its
# caption, checks the client size, closes it as a desktop would, and checks
# that the converter copy is gone from the temporary folder.
set -u
program=$1
command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null || { echo "SKIP: xvfb-run or xwininfo missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/temp"
export TEMP="$work/temp" XDG_CONFIG_HOME="$work/config"

# A virtual display that goes away as the program starts (xvfb-run's free
# display number can race with another run on the machine) is tried again.
for attempt in 1 2 3; do
xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
    "$1" & pid=$!
    i=0
    # The window exists (at 1 x 1) a moment before it is shown at its size.
    until xwininfo -name Tabulark > "$2/window" 2>/dev/null && grep -q "Map State: IsViewable" "$2/window"; do
        kill -0 $pid 2>/dev/null || { echo "the program ended before showing its window"; exit 3; }
        i=$((i + 1)); [ $i -lt 300 ] || { echo "FAIL: no window captioned Tabulark shown"; kill $pid; exit 1; }
        sleep 0.05
    done
    grep -q "Width: 1064" "$2/window" && grep -q "Height: 462" "$2/window" || { echo "FAIL: client size"; cat "$2/window"; kill $pid; exit 1; }
    [ -e "$TEMP/pdftotext" ] || { echo "FAIL: no converter copy while running"; kill $pid; exit 1; }
    kill -TERM $pid
    wait $pid || { echo "FAIL: exit status $?"; exit 1; }
' smoke "$program" "$work"
status=$?
[ $status -eq 3 ] || break
done
[ $status -eq 0 ] || exit 1

[ ! -e "$TEMP/pdftotext" ] || { echo "FAIL: the converter copy outlived the program"; exit 1; }
echo "smoke: window 1064 x 462 shown and closed; converter copy removed"
