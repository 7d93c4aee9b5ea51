#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet (with sudo
# when not run as root). Says one line on standard error, the packages it installs, and nothing
# when all are there; the package manager's own output goes to build/setup.log, shown only when
# it fails. Usage: tools/need-packages.sh PACKAGE...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
echo "Installing ${missing[*]} (Debian packages; the output goes to build/setup.log)…" >&2
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# Quiet, with no questions and no progress bar: the log reads as a list of what happened.
apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o Dpkg::Use-Pty=0
     -o APT::Color=0)
log="$root/build/setup.log"
"$root/tools/logged.sh" "$log" "apt-get update" "${apt[@]}" update
"$root/tools/logged.sh" "$log" "Installing ${missing[*]}" "${apt[@]}" install -y "${missing[@]}"
