#!/usr/bin/env bash
# Installs the speech tools when they are missing (Debian packages, with sudo when not root), then
# voices every spoken line of the content: tools/voices/make-voices.py with the same arguments.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

declare -A needs=([espeak-ng]=espeak-ng [sox]=sox [opusenc]=opus-tools [python3]=python3)
missing=()
for command in "${!needs[@]}"; do
    command -v "$command" >/dev/null 2>&1 || missing+=("${needs[$command]}")
done
if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}" >&2
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
fi
exec python3 "$here/make-voices.py" "$@"
