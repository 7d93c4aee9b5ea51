#!/usr/bin/env bash
# Builds the Debian package of the desktop game from the release build and prints its path:
# build/release/package/partydoor_VERSION_ARCH.deb. Installs what CPack needs to make it when
# missing (dpkg-dev, whose dpkg-shlibdeps names the libraries the game links, and file).
# Its whole output goes to build/package.log, shown when it fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/need-packages.sh" dpkg-dev file
"$root/tools/setup.sh" release
cd "$root/build/release"
log="$root/build/package.log"
rm -f package/partydoor_*.deb
if ! cpack >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "tools/package.sh: making the package failed; its whole output is in build/package.log" >&2
    exit 1
fi
deb=(package/partydoor_*.deb)
[ -f "${deb[0]}" ] || { echo "tools/package.sh: cpack left no package/partydoor_*.deb" >&2; exit 1; }
echo "$root/build/release/${deb[0]}"
