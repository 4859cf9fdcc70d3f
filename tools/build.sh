#!/bin/sh
# Builds one build folder with a number of jobs: `build.sh DIR JOBS [TARGET...]`. When the build
# fails because a compiler or linker was killed (most often for lack of memory), it says so and
# what to try, instead of leaving only the tool's last line.
set -u
DIR="$1"
JOBS="$2"
shift 2
LOG="$DIR/last-build.log"
mkdir -p "$DIR"
if [ $# -gt 0 ]; then
    set -- --target "$@"
fi
# The exit status of the build, not of tee, decides.
status=$( { { cmake --build "$DIR" -j "$JOBS" "$@" 2>&1; echo $? >&3; } | tee "$LOG" >&2; } 3>&1 )
if [ "$status" -ne 0 ]; then
    if grep -q -E "signal 9|Killed|terminated with signal|cannot allocate memory|out of memory" "$LOG"; then
        echo "build: a compile or link job was killed, most likely because the machine ran out of memory." >&2
        echo "build: try fewer jobs, e.g. \`make test JOBS=2\`, or fewer links at once with" >&2
        echo "build: \`cmake -S . -B $DIR -DHUSH_LINK_JOBS=1\` and the same make command again." >&2
    fi
    exit "$status"
fi
