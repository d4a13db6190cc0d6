#!/bin/bash
# Takes the screenshots of what a run shows and what a result says, under Xvfb
# with openbox as the window manager:
#   docs/run_screenshots.sh [BUILD_DIR] [OUT_DIR]
# OUT_DIR (default BUILD_DIR/shots) receives:
#   run-selected  a single file mid-run, its row selected, the bar and the tint
#                 showing through the selection, the figures in the title;
#   run-hint      the same run a little later, the pointer on the Percent
#                 read-out showing the files, bytes, speed and time left;
#   bad-hint      a finished check, the pointer on the bad file: both digests.
# and run-title.txt, the window's title read from the window manager mid-run.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/shots}")

SCRIPT_TOOLS=
. "$(dirname "$0")/shot_session.sh"
stop

BAR=$((MENU + 418))
# The middle of list row N (0 the first) in the window: under the algorithm
# band (32), the list's frame and its header (17).
row() { echo $((MENU + 32 + 1 + 17 + 18 * $1 + 9)); }

# One file on its own: the loading selects it as the one root. Sparse, so the
# run is long enough to catch midway without filling the disk.
truncate -s 6G "$DATA/holiday.mov"
start "$DATA/holiday.mov"
click 50 $((MENU + 16)) # btnMD5
click 362 "$BAR"        # btnRun
xdotool mousemove --window "$WINDOW" 300 "$(row 6)" # off the row and its hint
sleep 2
shot run-selected
xdotool getwindowname "$WINDOW" >"$OUT/run-title.txt"
xdotool mousemove --window "$WINDOW" 305 $((BAR - 4)) # the Percent read-out
sleep 1.5
shot run-hint 60
stop

# A folder listed by a run, then checked after one of its files changed.
mkdir -p "$DATA/letters"
for name in april august december; do head -c 3000 /dev/urandom >"$DATA/letters/$name.txt"; done
start "$DATA/letters"
click 50 $((MENU + 16))
click 362 "$BAR"
wait_for "$DATA/letters/letters.foh"
stop
# Same size, one byte else: the list's digest and the disk's differ.
printf X | dd of="$DATA/letters/august.txt" bs=1 seek=1000 conv=notrunc status=none
start "$DATA/letters/letters.foh"
click 362 "$BAR"
sleep 2
xdotool mousemove --window "$WINDOW" 120 "$(row 2)" # august.txt, the second file
sleep 1.5
shot bad-hint
stop
