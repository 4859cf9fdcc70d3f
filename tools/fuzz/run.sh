#!/bin/sh
# Runs each fuzz target of a fuzz build for a set time and prints what it reached.
#
# usage: run.sh BUILD_DIR SECONDS [TARGET...]     (no target: every fuzz_* in BUILD_DIR)
#
# Per target, under BUILD_DIR/findings/<Target>/: corpus/ (the inputs the run found new coverage
# with), crash-*, leak-*, timeout-*, oom-* (inputs that broke the reader) and fuzz.log. The run
# starts from the seeds (BUILD_DIR/fuzz/corpus/<Target>), fuzz/regressions/<Target> and what earlier
# runs found. FUZZ_PARALLEL targets run at once (default 1), niced. Exits 1 when any target found
# something.
set -u

BUILD=$(cd "$1" && pwd)
SECONDS_EACH=$2
shift 2
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PARALLEL=${FUZZ_PARALLEL:-1}

if [ $# -eq 0 ]; then
    set --
    for exe in "$BUILD"/fuzz/fuzz_*; do
        [ -x "$exe" ] && set -- "$@" "$(basename "$exe" | sed 's/^fuzz_//')"
    done
fi

run_one() {
    name=$1
    out="$BUILD/findings/$name"
    mkdir -p "$out/corpus"
    set -- "$out/corpus" "$BUILD/fuzz/corpus/$name"
    [ -d "$ROOT/fuzz/regressions/$name" ] && set -- "$@" "$ROOT/fuzz/regressions/$name"
    dict=""
    [ -s "$BUILD/fuzz/dicts/$name.dict" ] && dict="-dict=$BUILD/fuzz/dicts/$name.dict"
    # shellcheck disable=SC2086
    nice -n 10 "$BUILD/fuzz/fuzz_$name" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 $dict -artifact_prefix="$out/" "$@" >"$out/fuzz.log" 2>&1
}

report() {
    name=$1
    log="$BUILD/findings/$name/fuzz.log"
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
    found=$(ls "$BUILD/findings/$name" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' || true)
    printf '%-15s executions %-10s %s\n' "$name" "${execs:-?}" "${cov:-cov: ?}"
    for f in $found; do
        printf '    found %s\n' "$BUILD/findings/$name/$f"
    done
    [ -z "$found" ]
}

status=0
batch=""
count=0
for name in "$@"; do
    if [ ! -x "$BUILD/fuzz/fuzz_$name" ]; then
        echo "run.sh: no fuzz target $BUILD/fuzz/fuzz_$name" >&2
        exit 2
    fi
done
for name in "$@"; do
    echo "fuzzing $name for ${SECONDS_EACH}s"
    run_one "$name" &
    batch="$batch $name"
    count=$((count + 1))
    if [ "$count" -ge "$PARALLEL" ]; then
        wait
        for b in $batch; do report "$b" || status=1; done
        batch=""
        count=0
    fi
done
wait
for b in $batch; do report "$b" || status=1; done
exit $status
