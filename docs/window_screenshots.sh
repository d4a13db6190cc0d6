#!/bin/bash
# Takes the screenshots of what the window explains and offers the keyboard,
# under Xvfb with openbox as the window manager:
#   docs/window_screenshots.sh [BUILD_DIR] [OUT_DIR]
# OUT_DIR (default BUILD_DIR/shots) receives:
#   window-hint      a finished check, the pointer resting on the bad file;
#   window-keys      the "File" menu opened with F10, its keys beside the items;
#   window-selected  a single file added for a run, mid-run (it is the selected row).
set -euo pipefail

BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/shots}")

. "$(dirname "$0")/shot_session.sh"
stop

BAR=$((MENU + 418))
ROW0=$((MENU + 32 + 17 + 9)) # the middle of the list's first row

# A checked folder whose second file changed since its list was written.
mkdir -p "$DATA/Letters"
for name in "april.txt" "june.txt" "march.txt"; do
  head -c 4000 /dev/urandom >"$DATA/Letters/$name"
done
start "$DATA/Letters"
click 50 $((MENU + 16)) # btnMD5
click 362 "$BAR"        # btnRun
wait_for "$DATA/Letters/Letters.foh"
stop
printf 'changed' | dd of="$DATA/Letters/june.txt" bs=1 seek=10 conv=notrunc 2>/dev/null
start "$DATA/Letters/Letters.foh"
click 362 "$BAR"
sleep 2
xdotool mousemove --window "$WINDOW" 120 $((ROW0 + 2 * 18))
sleep 2
shot window-hint

xdotool key --window "$WINDOW" F10
sleep 1
shot window-keys
xdotool key Escape
stop

# One file, selected as it is added, half read.
truncate -s 3G "$DATA/film.mov"
start "$DATA/film.mov"
click 50 $((MENU + 16))
click 362 "$BAR"
sleep 2
shot window-selected
stop
