#!/bin/bash
# Takes the window's screenshots under Xvfb with openbox as the window manager:
#   docs/screenshots.sh [BUILD_DIR] [OUT_DIR]
# It starts build/src/gui/veltrane on a scratch folder, clicks MD5 and Run,
# checks the list it wrote with veltrane-cli, opens that list for a check and
# shows the About window; OUT_DIR (default BUILD_DIR/shots) receives empty, loaded,
# midrun, afterrun, aftercheck, about and precheck PNGs. docs/window.png is
# afterrun.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/shots}")

if [ -z "${VELTRANE_SHOTS_INNER:-}" ]; then
  for tool in xvfb-run openbox xdotool import xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
      echo "screenshots.sh: $tool is missing; apt-get install -y xvfb openbox xdotool imagemagick x11-utils" >&2
      exit 1
    fi
  done
  export VELTRANE_SHOTS_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$BUILD" "$OUT"
fi

mkdir -p "$OUT"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"; kill $(jobs -p) 2>/dev/null || true' EXIT
mkdir -p "$DATA/photos/sub"
for i in $(seq 1 12); do head -c $((i * 1000)) /dev/urandom >"$DATA/photos/img_$i.jpg"; done
echo notes >"$DATA/photos/sub/notes.txt"
truncate -s 2G "$DATA/photos/sub/zz_large.bin"  # sparse: a run long enough to catch midway

openbox >/dev/null 2>&1 &
sleep 1

WINDOW=
PID=
start() {
  "$BUILD/src/gui/veltrane" "$@" &
  PID=$!
  WINDOW=$(xdotool search --sync --name '^Veltrane$' | head -1)
  sleep 1
}
stop() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
}
# Clicks at a point of the main window, counted from its top-left below the frame.
click() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  sleep 0.2
  xdotool click 1
}
# The main window with its frame, and whatever stands over it.
shot() {
  local left right top bottom info x y width height
  IFS=', ' read -r left right top bottom < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //')
  info=$(xwininfo -id "$WINDOW")
  x=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") - left))
  y=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") - top))
  width=$(($(sed -n 's/.*Width: *//p' <<<"$info") + left + right))
  height=$(($(sed -n 's/.*Height: *//p' <<<"$info") + top + bottom))
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$OUT/$1.png"
}
wait_for() {
  for _ in $(seq 1 120); do
    [ -e "$1" ] && return 0
    sleep 0.5
  done
  echo "screenshots.sh: $1 did not appear" >&2
  exit 1
}

start
# The client area's controls stand below the menu bar.
MENU=$(($(xwininfo -id "$WINDOW" | sed -n 's/.*Height: *//p') - 431))
shot empty
stop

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

start /usr/share /usr/lib
sleep 0.5
shot precheck
stop
