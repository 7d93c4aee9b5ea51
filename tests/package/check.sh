#!/usr/bin/env bash
# The Debian package of the desktop game as a system sees it: builds it (tools/package.sh, from the
# release build), unpacks it into a temporary root and starts the installed game there, which must
# read the installed content and prebuilt pictures, unchecked at start as the built game's are;
# installs it with dpkg into another root (as root only), where the same must hold; checks that
# each library the game links or loads is a dependency, validates the desktop entry and runs
# lintian, which must report no errors (its warnings are printed). Run by CTest as "package".
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/tools/need-packages.sh" lintian desktop-file-utils dpkg-dev file

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

deb="$("$root/tools/package.sh")"
echo "package: $deb"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The installed game started in ROOT: the menu on screen, and the log names the installed folders
# and a content stamp that held.
starts_installed() {
    local where="$1" data="$tmp/data-$2" out
    out="$(cd / && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        "$where/usr/games/partydoor" --report-startup --data-dir "$data")" ||
        fail "the game installed in $where did not start: $out"
    [[ "$out" =~ ^startup:\ [0-9]+\ ms$ ]] || fail "the installed game printed '$out'"
    local want="content: $where/usr/share/partydoor/content (unchanged since it was checked);"
    want+=" pictures made ahead of time: $where/usr/share/partydoor/rasters"
    grep -qxF "$want" "$data/partydoor.log" ||
        fail "installed in $where ($2), the game's log does not say '$want' but:
$(cat "$data/partydoor.log")"
    echo "$2: $out, from $where/usr/share/partydoor"
}

dpkg-deb -x "$deb" "$tmp/unpacked"
for file in usr/games/partydoor usr/share/partydoor/content/languages.json \
            usr/share/partydoor/rasters/content-checked.stamp \
            usr/share/applications/partydoor.desktop \
            usr/share/icons/hicolor/scalable/apps/partydoor.svg \
            usr/share/man/man6/partydoor.6.gz usr/share/doc/partydoor/copyright \
            usr/share/doc/partydoor/changelog.gz; do
    [ -f "$tmp/unpacked/$file" ] || fail "the package has no /$file"
done
[ -n "$(find "$tmp/unpacked/usr/share/partydoor/rasters" -name '*.raster' -print -quit)" ] ||
    fail "the package has no prebuilt pictures in /usr/share/partydoor/rasters"
starts_installed "$tmp/unpacked" "unpacked with dpkg-deb -x"

# A real install gives every folder the time it is installed: the stamp must hold all the same.
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$tmp/system/var/lib/dpkg/info" "$tmp/system/var/lib/dpkg/updates"
    touch "$tmp/system/var/lib/dpkg/status"
    dpkg --root="$tmp/system" --force-depends --force-bad-path -i "$deb" >"$tmp/dpkg.log" 2>&1 ||
        fail "dpkg -i into a root of its own failed: $(cat "$tmp/dpkg.log")"
    starts_installed "$tmp/system" "installed with dpkg -i"
else
    echo "not root: the install with dpkg -i into a root of its own is left out"
fi

# Every library the game links, or loads by name while it runs (the mixer and the picture library),
# comes from a package it depends on.
depends=",$(dpkg-deb -f "$deb" Depends | tr -d ' ' | sed 's/([^)]*)//g'),"
# Read whole before they are searched: a reader that stops early (awk's exit, head) would end a
# writer under pipefail with a broken pipe, and the script with it, saying nothing.
libraries="$(ldconfig -p)"
owner_of() {
    local found
    found="$(dpkg -S "$1" 2>/dev/null)" || true
    found="${found%%$'\n'*}"
    printf '%s' "${found%%:*}"
}
sonames="$({ readelf -d "$tmp/unpacked/usr/games/partydoor" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
             strings "$tmp/unpacked/usr/games/partydoor" | grep -xE 'lib[^/ ]+\.so\.[0-9]+'; } |
           sort -u)"
for loaded in libSDL2_mixer libSDL2_image; do
    [[ "$sonames" == *"$loaded"* ]] || fail "$loaded, which the game loads, is not named in it"
done
while read -r soname; do
    path="$(awk -v so="$soname" '$1 == so && !seen { print $NF; seen = 1 }' <<<"$libraries")"
    [ -n "$path" ] || fail "the game links or loads $soname, which this system does not have"
    owner="$(owner_of "$(readlink -f "$path")")"
    [ -n "$owner" ] || owner="$(owner_of "$path")"
    [ -n "$owner" ] || fail "no package owns $path ($soname)"
    [[ "$depends" == *",$owner,"* ]] ||
        fail "the game links or loads $soname from $owner, not among its dependencies: $depends"
done <<<"$sonames"
echo "dependencies: $(dpkg-deb -f "$deb" Depends)"

desktop-file-validate "$tmp/unpacked/usr/share/applications/partydoor.desktop" ||
    fail "desktop-file-validate refused the desktop entry"
echo "desktop entry: valid"

# lintian's own exit code says whether it found errors; its warnings are for the reader.
echo "lintian:"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
echo "package: passed"
