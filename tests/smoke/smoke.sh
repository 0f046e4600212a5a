#!/bin/sh
# Starts the real program under a virtual X display, finds its window by its
# caption, checks the client size and the captions the window system is given
# (the window's and a dialog's, exactly), closes it as a desktop would, and
# checks that its work folder, converter copy included, is gone from the
# temporary folder.
set -u
program=$1
for tool in xvfb-run xwininfo xprop xdotool; do
    command -v $tool >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done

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
    grep -q "Width: 1064" "$2/window" && grep -q "Height: 531" "$2/window" || { echo "FAIL: client size"; cat "$2/window"; kill $pid; exit 1; }
    ls "$TEMP"/window-*/pdftotext >/dev/null 2>&1 || { echo "FAIL: no converter copy in a work folder while running"; kill $pid; exit 1; }
    # The caption as the window system has it, nothing appended.
    caption() {
        xprop -id "$1" -notype WM_NAME _NET_WM_NAME > "$2/names"
        printf "WM_NAME = \"%s\"\n_NET_WM_NAME = \"%s\"\n" "$3" "$3" | cmp -s - "$2/names" ||
            { echo "FAIL: caption, expected \"$3\""; cat "$2/names"; kill $pid; exit 1; }
    }
    window=$(sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p" "$2/window")
    caption "$window" "$2" "Tabulark"
    # "Add PDF File(s)" opens the open-files dialog.
    xdotool mousemove --window "$window" 136 230 click 1
    title="Add File(s) - Use Ctrl & Shift to select multiple files"
    i=0
    until xwininfo -name "$title" > "$2/dialog" 2>/dev/null && grep -q "Map State: IsViewable" "$2/dialog"; do
        i=$((i + 1)); [ $i -lt 300 ] || { echo "FAIL: no dialog captioned \"$title\""; xwininfo -root -tree | grep -i add; kill $pid; exit 1; }
        sleep 0.05
    done
    dialog=$(sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p" "$2/dialog")
    caption "$dialog" "$2" "$title"
    xdotool windowfocus --sync "$dialog" key Escape
    i=0
    while xwininfo -id "$dialog" 2>/dev/null | grep -q "Map State: IsViewable"; do
        i=$((i + 1)); [ $i -lt 300 ] || { echo "FAIL: the dialog did not close"; kill $pid; exit 1; }
        sleep 0.05
    done
    kill -TERM $pid
    wait $pid || { echo "FAIL: exit status $?"; exit 1; }
' smoke "$program" "$work"
status=$?
[ $status -eq 3 ] || break
done
[ $status -eq 0 ] || exit 1

left=$(ls -A "$TEMP" | grep -v '^window-folders.lock$')
[ -z "$left" ] || { echo "FAIL: left in the temporary folder: $left"; exit 1; }
echo "smoke: window 1064 x 531 shown and closed, captions exact; work folder removed"
