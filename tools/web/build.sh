#!/usr/bin/env bash
# Builds the browser version (preset "web", through Debian's emscripten) and assembles the static
# site in build/web/site/: index.html and its script, partydoor.js and partydoor.wasm, the content
# pack, the fonts and content/ (pictures, sounds, voices). Incremental: quick when nothing changed.
# Prints one line when it has something to build (nothing on a built site); on failure, the end of
# the build's output and a line saying what failed, with a non-zero exit code. Its whole output
# goes to build/web.log.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

fail() {
    echo "tools/web/build.sh: $*" >&2
    exit 1
}

command -v emcc >/dev/null 2>&1 || fail "emcc not found: install Debian's emscripten (apt-get install emscripten)"
command -v node >/dev/null 2>&1 || fail "node not found: install Debian's nodejs"
[ -f /usr/include/nlohmann/json.hpp ] || fail "no /usr/include/nlohmann: install nlohmann-json3-dev"
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || fail "no DejaVu Sans: install fonts-dejavu-core"
[ -x "${PARTYDOOR_CHROMIUM:-/usr/bin/chromium}" ] || fail "no Chromium to draw the home-screen icons: install Debian's chromium"
command -v cmake >/dev/null 2>&1 && command -v ninja >/dev/null 2>&1 || fail "cmake and ninja are needed: install cmake and ninja-build"
# Debian's emscripten runs its JavaScript tools with node modules of Debian's (acorn).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

mkdir -p build
log=build/web.log
: >"$log"
said=0
if [ ! -f build/web/build.ninja ]; then
    echo "Building the browser version into build/web/site (the first build takes a few minutes)…" >&2
    said=1
    if ! cmake --preset web >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        fail "configuring the web build failed; its whole output is in $log"
    fi
fi
"$root/tools/build-preset.sh" web "$log" "$said" "Building the browser version into build/web/site…" \
    "tools/web/build.sh: the web build" || exit 1
for file in index.html partydoor-page.js partydoor.js partydoor.wasm content.pack DejaVuSans.ttf \
            DejaVuSans-Bold.ttf partydoor-offline.js manifest.webmanifest icon-192.png icon-512.png \
            icon-maskable-512.png sw.js; do
    [ -s "build/web/site/$file" ] || fail "the build left no build/web/site/$file"
done
