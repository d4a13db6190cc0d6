#!/bin/bash
# Takes the screenshot of another tool's checksum list checked in the window,
# under Xvfb with openbox as the window manager:
#   docs/checksum_list_screenshots.sh [BUILD_DIR] [OUT_DIR]
# OUT_DIR (default BUILD_DIR/shots) receives checksum-list: a sha256sum list
# named on the command line, checked with a changed and a missing file.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD/shots}")

SCRIPT_TOOLS=sha256sum
. "$(dirname "$0")/shot_session.sh"
stop

mkdir -p "$DATA/release"
for name in veltrane-1.0.tar.gz veltrane-1.0.zip notes.txt manual.pdf; do
  head -c $((RANDOM % 5000 + 100)) /dev/urandom >"$DATA/release/$name"
done
(cd "$DATA/release" && sha256sum -- * >SHA256SUMS)
echo "changed" >>"$DATA/release/notes.txt"
rm "$DATA/release/manual.pdf"

BAR=$((MENU + 418))
start "$DATA/release/SHA256SUMS"
click 362 "$BAR" # btnRun
sleep 3
shot checksum-list
stop
