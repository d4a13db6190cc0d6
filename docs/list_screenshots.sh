#!/bin/bash
# Takes the list's screenshots under Xvfb with openbox as the window manager:
#   docs/list_screenshots.sh [BUILD_DIR] [OUT_DIR]
# OUT_DIR (default BUILD_DIR/shots) receives:
#   list-midrun   a calculation list mid-run, the gradient bar on the file being read;
#   list-check    a finished check with good, bad and missing files;
#   list-bad      the same check showing only the bad files;
#   list-flat     a legacy ".hsh" list after its check.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/shots}")

if [ -z "${VELTRANE_SHOTS_INNER:-}" ]; then
  for tool in xvfb-run openbox xdotool import xprop xwininfo python3; do
    if ! command -v "$tool" >/dev/null; then
      echo "list_screenshots.sh: $tool is missing; apt-get install -y xvfb openbox xdotool imagemagick x11-utils python3" >&2
      exit 1
    fi
  done
  export VELTRANE_SHOTS_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$BUILD" "$OUT"
fi

mkdir -p "$OUT"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"; kill $(jobs -p) 2>/dev/null || true' EXIT

# A small photo collection: two years, a nested folder, loose files and a
# sparse film long enough to catch its digest midway.
make_pictures() {
  local root=$1
  mkdir -p "$root/2019" "$root/2020/snow"
  for name in "2019/beach 1.jpg" "2019/beach 2.jpg" "2019/beach 10.jpg" "2020/garden.jpg" \
    "2020/snow/hill.jpg" "2020/snow/sled.jpg" notes.txt zebra.png; do
    head -c $((RANDOM % 5000 + 100)) /dev/urandom >"$root/$name"
  done
}
make_pictures "$DATA/Pictures"
truncate -s 3G "$DATA/Pictures/holiday.mov"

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
click() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  sleep 0.2
  xdotool click 1
}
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
  for _ in $(seq 1 240); do
    [ -e "$1" ] && return 0
    sleep 0.5
  done
  echo "list_screenshots.sh: $1 did not appear" >&2
  exit 1
}

start
MENU=$(($(xwininfo -id "$WINDOW" | sed -n 's/.*Height: *//p') - 431))
stop
BAR=$((MENU + 418))

# A calculation mid-run: the first files are done, the film is being read.
start "$DATA/Pictures"
click 50 $((MENU + 16)) # btnMD5
click 362 "$BAR"        # btnRun
sleep 1.5
shot list-midrun
wait_for "$DATA/Pictures/Pictures.foh"
stop

# The list checked after one photo changed, the notes grew and two files went.
head -c 77 /dev/urandom >"$DATA/Pictures/2019/beach 2.jpg"
echo "and more" >>"$DATA/Pictures/notes.txt"
rm "$DATA/Pictures/2020/snow/sled.jpg" "$DATA/Pictures/2020/garden.jpg"
start "$DATA/Pictures/Pictures.foh"
click 362 "$BAR"
sleep 12
shot list-check
click 525 "$BAR" # btnRED, "Bad"
sleep 0.5
shot list-bad
stop

# A legacy flat list: one folder entry, then its files; one of them gone.
mkdir -p "$DATA/old/sub"
printf abc >"$DATA/old/a.txt"
: >"$DATA/old/b.txt"
printf 'wrong' >"$DATA/old/sub/c.txt"
python3 - "$DATA/old/legacy.hsh" <<'PY'
import hashlib, sys
body = "".join(line + "\r\n" for line in [
    "$D:\\data",
    "900150983CD24FB0D6963F7D28E17F72 *a.txt",
    "D41D8CD98F00B204E9800998ECF8427E *b.txt",
    "$D:\\data\\sub",
    "D41D8CD98F00B204E9800998ECF8427E *c.txt",
    "D41D8CD98F00B204E9800998ECF8427E *gone.txt",
])
header = [
    "*" * 53,
    "Tolvenir v1.0.7.3 (Email: contact@tolvenir.test)",
    "Created by an older tool",
    "Algorithm:MD5",
    "Folders  :2",
    "Files    :4",
    "",
    "Checksum of the body:" + hashlib.md5(body.encode()).hexdigest().upper(),
    "-" * 100,
    "Lines 9 to 14 are not read;",
    "they only bring the header",
    "to the size of a real list.",
    "-" * 100,
    "",
]
open(sys.argv[1], "wb").write(("".join(line + "\r\n" for line in header) + body).encode())
PY
start "$DATA/old/legacy.hsh"
click 362 "$BAR"
sleep 2
shot list-flat
stop
