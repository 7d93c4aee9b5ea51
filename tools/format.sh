#!/usr/bin/env bash
# Formats the tree's C++ with the repo's .clang-format, or with --check says which files differ.
# ./run-tests runs the check; run this without flags before committing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
    echo "clang-format is missing: tools/need-packages.sh clang-format installs it" >&2
    exit 1
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
    bad=()
    for f in "${files[@]}"; do
        "$format" --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
    if [ "${#bad[@]}" -gt 0 ]; then
        printf '%s differs from .clang-format\n' "${bad[@]}" >&2
        echo "${#bad[@]} files differ; tools/format.sh formats them" >&2
        exit 1
    fi
    echo "${#files[@]} files follow .clang-format"
    exit 0
fi
"$format" -i "${files[@]}"
