#!/usr/bin/env bash
# Builds one configured CMake preset with its output added to LOG, saying WAITING on standard
# error only when the build takes more than a moment (a built tree says nothing) and nothing more
# when SAID is 1 (the caller has said its line already). On failure: the end of the log and a line
# "WHAT failed; its whole output is in LOG", exit code 1.
# Usage: tools/build-preset.sh PRESET LOG SAID WAITING WHAT   (used by tools/setup.sh and
# tools/web/build.sh)
set -uo pipefail
preset="$1" log="$2" said="$3" waiting="$4" what="$5"
cmake --build --preset "$preset" >>"$log" 2>&1 &
build=$!
for _ in 1 2 3 4 5 6; do
    sleep 0.25
    kill -0 "$build" 2>/dev/null || break
done
if ((!said)) && kill -0 "$build" 2>/dev/null; then
    echo "$waiting" >&2
fi
if ! wait "$build"; then
    tail -n 60 "$log" >&2
    echo "$what failed; its whole output is in $log" >&2
    exit 1
fi
