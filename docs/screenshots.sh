#!/bin/bash
# Takes the window's screenshots under Xvfb with openbox as the window manager:
#   docs/screenshots.sh [BUILD_DIR] [OUT_DIR]
# It starts build/src/gui/veltrane on a scratch folder, clicks MD5 and Run,
# checks the list it wrote with veltrane-cli, opens that list for a check and
# shows the About window, then checks the list again under a dark GTK theme and
# maximises the window; OUT_DIR (default BUILD_DIR/shots) receives empty, loaded,
# midrun, afterrun, aftercheck, about, darkcheck, maximised and precheck PNGs.
# docs/window.png is afterrun, docs/dark-check.png darkcheck and
# docs/maximised.png maximised.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/shots}")

SCRIPT_TOOLS=
. "$(dirname "$0")/shot_session.sh"
shot empty
stop

mkdir -p "$DATA/photos/sub"
for i in $(seq 1 12); do head -c $((i * 1000)) /dev/urandom >"$DATA/photos/img_$i.jpg"; done
echo notes >"$DATA/photos/sub/notes.txt"
truncate -s 2G "$DATA/photos/sub/zz_large.bin" # sparse: a run long enough to catch midway

start "$DATA/photos"
shot loaded
click 50 $((MENU + 16))   # btnMD5
click 362 $((MENU + 418)) # btnRun
sleep 1
shot midrun
wait_for "$DATA/photos/photos.foh"
sleep 0.5
shot afterrun
stop
"$BUILD/src/cli/veltrane-cli" check "$DATA/photos/photos.foh"

start "$DATA/photos/photos.foh"
click 362 $((MENU + 418))
sleep 12
shot aftercheck
click 113 $((MENU / 2)) # "?"
sleep 1
shot about
xdotool key Return
sleep 0.5
stop

export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
start "$DATA/photos/photos.foh"
click 362 $((MENU + 418))
sleep 12
shot darkcheck
# openbox's maximise button, second from the right in the title bar.
info=$(xwininfo -id "$WINDOW")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
width=$(sed -n 's/.*Width: *//p' <<<"$info")
xdotool mousemove $((x + width - 27)) $((y - 11)) click 1
sleep 1
shot maximised
stop
unset QT_QPA_PLATFORMTHEME GTK_THEME

start /usr/share /usr/lib
sleep 0.5
shot precheck
stop
