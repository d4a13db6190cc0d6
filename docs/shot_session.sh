# Sourced by the screenshot scripts once BUILD, OUT and SCRIPT_TOOLS (extra
# commands the script needs) are set. Runs the calling script again under Xvfb
# with openbox as the window manager, makes OUT and a scratch folder DATA with a
# home of its own (the window registers itself with the desktop as it starts),
# and gives the script start, stop, click, shot and wait_for, and MENU, the
# height of the menu bar above the client area.

if [ -z "${VELTRANE_SHOTS_INNER:-}" ]; then
  for tool in xvfb-run openbox xdotool import xprop xwininfo $SCRIPT_TOOLS; do
    if ! command -v "$tool" >/dev/null; then
      echo "$(basename "$0"): $tool is missing; apt-get install -y xvfb openbox xdotool imagemagick x11-utils $SCRIPT_TOOLS" >&2
      exit 1
    fi
  done
  export VELTRANE_SHOTS_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$BUILD" "$OUT"
fi

mkdir -p "$OUT"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"; kill $(jobs -p) 2>/dev/null || true' EXIT
export HOME="$DATA/home" XDG_DATA_HOME="$DATA/home/.local/share" XDG_CONFIG_HOME="$DATA/home/.config"
mkdir -p "$HOME"

openbox >/dev/null 2>&1 &
sleep 1

WINDOW=
PID=
start() {
  "$BUILD/src/gui/veltrane" "$@" &
  PID=$!
  # The title names a list once it is loaded.
  WINDOW=$(xdotool search --sync --onlyvisible --name '^Veltrane( - |$)' | head -1)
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
# The main window with its frame, and whatever stands over it, as OUT/NAME.png;
# a second argument takes that many pixels more below it and right of it, for a
# hint that opens under the pointer near the window's edge.
shot() {
  local left right top bottom info x y width height
  IFS=', ' read -r left right top bottom < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //')
  info=$(xwininfo -id "$WINDOW")
  x=$(($(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") - left))
  y=$(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") - top))
  width=$(($(sed -n 's/.*Width: *//p' <<<"$info") + left + right + ${2:-0}))
  height=$(($(sed -n 's/.*Height: *//p' <<<"$info") + top + bottom + ${2:-0}))
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$OUT/$1.png"
}
# Waits up to two minutes for a file, such as the list a run writes.
wait_for() {
  for _ in $(seq 1 240); do
    [ -e "$1" ] && return 0
    sleep 0.5
  done
  echo "$(basename "$0"): $1 did not appear" >&2
  exit 1
}

# The client area's controls stand below the menu bar.
start
MENU=$(($(xwininfo -id "$WINDOW" | sed -n 's/.*Height: *//p') - 431))
