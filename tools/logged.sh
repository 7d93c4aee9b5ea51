#!/usr/bin/env bash
# Runs one set-up step with its whole output added to a log, and shows that output only when the
# step fails: then the end of it on standard error, a line saying where the rest is, and the
# step's exit code. Used for the package manager and npm (build/setup.log).
# Usage: tools/logged.sh LOG WHAT COMMAND [ARG...]   (WHAT names the step in the failure line)
set -uo pipefail
log="${1:?usage: tools/logged.sh LOG WHAT COMMAND...}"
what="${2:?usage: tools/logged.sh LOG WHAT COMMAND...}"
shift 2
mkdir -p "$(dirname "$log")"
step="$(mktemp)"
trap 'rm -f "$step"' EXIT
"$@" </dev/null >"$step" 2>&1
code=$?
{
    printf '== %s: %s\n' "$(date -u '+%Y-%m-%d %H:%M:%S UTC')" "$*"
    cat "$step"
    printf '== exit code %d\n' "$code"
} >>"$log"
if ((code != 0)); then
    tail -n 40 "$step" >&2
    echo "$what failed (exit code $code); its whole output is in ${log#"$PWD/"}" >&2
fi
exit "$code"
