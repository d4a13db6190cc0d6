#!/bin/bash
# Takes the screenshot of new files under Xvfb with openbox:
#   docs/new_files_screenshots.sh [BUILD_DIR] [OUT_DIR]
# OUT_DIR (default BUILD_DIR/shots) receives new-files: a finished check of a
# list whose folder has gained files and a folder.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/shots}")

SCRIPT_TOOLS=
. "$(dirname "$0")/shot_session.sh"
stop

mkdir -p "$DATA/Pictures/2019" "$DATA/Pictures/2020"
for name in "2019/beach 1.jpg" "2019/beach 2.jpg" "2020/garden.jpg" notes.txt; do
  head -c $((RANDOM % 5000 + 100)) /dev/urandom >"$DATA/Pictures/$name"
done

BAR=$((MENU + 418))

# The list made by an MD5 run.
start "$DATA/Pictures"
click 50 $((MENU + 16)) # btnMD5
click 362 "$BAR"        # btnRun
wait_for "$DATA/Pictures/Pictures.foh"
stop

# Photos taken since: two in a folder of their own, one beside the old ones.
mkdir -p "$DATA/Pictures/2021"
for name in "2021/lake.jpg" "2021/boat.jpg" "2019/beach 3.jpg"; do
  head -c $((RANDOM % 5000 + 100)) /dev/urandom >"$DATA/Pictures/$name"
done
start "$DATA/Pictures/Pictures.foh"
click 362 "$BAR"
sleep 3
shot new-files

stop
