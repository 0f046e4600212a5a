#!/bin/sh
# Fails when a test program of a layer below the window links Qt Widgets,
# directly or through another library.
# Usage: check-no-widgets.sh PROGRAM...
status=0
for program in "$@"; do
    if ldd "$program" | grep -i 'libQt6Widgets'; then
        echo "$(basename "$program") links Qt Widgets"
        status=1
    fi
done
exit $status
