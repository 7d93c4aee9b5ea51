#!/usr/bin/env bash
# Runs each fuzz target of tests/fuzz for MINUTES minutes, all at once, and says for each how many
# inputs it ran and whether it crashed. Builds the fuzz preset first (clang, libFuzzer, address
# and undefined-behaviour sanitizers).
# Usage: tools/fuzz.sh MINUTES [TARGET...]
#   (targets: progress preferences guest layout configs script)
#
# Each JSON target may grow its inputs to 1 MB, enough for text nested thousands of levels deep
# or a record with a list of a hundred thousand entries; a script to 64 KB.
#
# Inputs found to add coverage go to build/fuzz/corpus/TARGET (the seeds in tests/fuzz/corpus stay
# as they are); an input that crashes or hangs is kept as build/fuzz/artifacts/TARGET/crash-...,
# with the fuzzer's output in build/fuzz/logs/TARGET.log. Replay one with
#   build/fuzz/TARGET_fuzz build/fuzz/artifacts/TARGET/crash-...
# and once fixed, copy it into tests/fuzz/corpus/TARGET so that ./run-tests keeps it fixed.
set -euo pipefail
minutes="${1:?usage: tools/fuzz.sh MINUTES [TARGET...]}"
shift
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh" fuzz
cd "$root"
targets=("$@")
if ((${#targets[@]} == 0)); then
    for dir in tests/fuzz/corpus/*/; do
        targets+=("$(basename "$dir")")
    done
fi
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
pids=()
for t in "${targets[@]}"; do
    [ -x "build/fuzz/${t}_fuzz" ] || { echo "no fuzz target $t" >&2; exit 2; }
    mkdir -p "build/fuzz/corpus/$t" "build/fuzz/artifacts/$t" build/fuzz/logs
    dict=tests/fuzz/json.dict
    max_len=1048576
    if [ "$t" = script ]; then
        dict=tests/fuzz/script.dict
        max_len=65536
    fi
    # A hang of ten seconds on one input counts as a crash.
    "build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -max_len="$max_len" -dict="$dict" -artifact_prefix="build/fuzz/artifacts/$t/" \
        "build/fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"build/fuzz/logs/$t.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    status=0
    wait "${pids[$i]}" || status=$?
    log="build/fuzz/logs/$t.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    if ((status == 0)); then
        echo "$t: ${runs:-?} runs in $minutes min, no crash"
    else
        failed=1
        artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
        echo "$t: CRASHED after ${runs:-?} runs (exit $status): ${artifact:-see $log}"
    fi
done
exit "$failed"
