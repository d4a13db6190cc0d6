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

SCRIPT_TOOLS=python3
. "$(dirname "$0")/shot_session.sh"
stop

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
