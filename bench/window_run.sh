#!/bin/bash
# The run in the window on a real X display (Xvfb with openbox) against
# `veltrane-cli create` on the same tree with the same number of jobs:
#   [WINDOW_RUN_FILES=N] [VELTRANE_JOBS=J] bench/window_run.sh [BUILD_DIR]
# N files of 1 KiB (default 100,000) in folders of 1,000; J jobs (default one per core). The window's time
# runs from the click on Run to its list on disk; the loading before it is not
# counted, nor the command line's. Goal: the window within 10% of the command line.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$(mktemp -d)}")
FILES=${WINDOW_RUN_FILES:-100000}
JOBS=${VELTRANE_JOBS:-$(nproc)}
SCRIPT_TOOLS="python3 bc"

. "$(dirname "$0")/../docs/shot_session.sh"
stop

TREE="$DATA/tree"
python3 - "$TREE" "$FILES" <<'PY'
import os, sys
root, files = sys.argv[1], int(sys.argv[2])
for i in range(files):
    folder = f"{root}/d{i // 1000}"
    if i % 1000 == 0:
        os.makedirs(folder)
    with open(f"{folder}/f{i}", "wb") as out:
        out.write(os.urandom(1024))
PY

now() { date +%s.%N; }

# The command line: its run alone, from its own progress-free output.
cli_start=$(now)
"$BUILD/src/cli/veltrane-cli" create --quiet --jobs "$JOBS" -a MD5 "$TREE" >/dev/null
cli_seconds=$(echo "$(now) - $cli_start" | bc)
rm -f "$TREE/tree.foh" "$TREE/tree.old.foh"

export VELTRANE_JOBS=$JOBS
start "$TREE"
# Loaded once the precheck window has gone and the main window is the active one.
for _ in $(seq 1 600); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$WINDOW" ] && break
  sleep 0.2
done
sleep 1
click 50 $((MENU + 16)) # btnMD5
xdotool mousemove --window "$WINDOW" 362 $((MENU + 418))
sleep 0.3
window_start=$(now)
xdotool click 1 # btnRun
for _ in $(seq 1 12000); do
  [ -e "$TREE/tree.foh" ] && break
  sleep 0.01
done
window_seconds=$(echo "$(now) - $window_start" | bc)
stop

echo "$FILES files of 1 KiB, MD5, $JOBS jobs"
echo "  veltrane-cli create (loading and run)  ${cli_seconds} s"
echo "  window, run alone (click to list)      ${window_seconds} s"
rm -rf "$OUT"
