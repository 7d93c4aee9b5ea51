#!/usr/bin/env bash
# Installs the speech tools when they are missing (Debian packages, with sudo when not root), then
# voices every spoken line of the content: tools/voices/make-voices.py with the same arguments.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$here/../need-packages.sh" espeak-ng sox opus-tools python3
exec python3 "$here/make-voices.py" "$@"
