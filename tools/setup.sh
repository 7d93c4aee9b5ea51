#!/usr/bin/env bash
# Installs what the build needs and is missing, then configures and builds one preset.
# Used by ./play, ./run-tests and bench/run; usage: tools/setup.sh PRESET
# "web" is the browser version: the compiler to WebAssembly, the browser and its driver that the
# browser tests use, then tools/web/build.sh, which assembles build/web/site/.
set -euo pipefail
preset="${1:?usage: tools/setup.sh PRESET}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# JOBS, or else CMAKE_BUILD_PARALLEL_LEVEL, limits the build's parallel jobs (default: one per
# core, as the build tool chooses).
if [ -n "${JOBS:-}" ]; then
    [[ "$JOBS" =~ ^[1-9][0-9]*$ ]] || { echo "JOBS wants a whole number above 0, not '$JOBS'" >&2; exit 2; }
    export CMAKE_BUILD_PARALLEL_LEVEL="$JOBS"
fi

"$root/tools/need-packages.sh" cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev \
    libsdl2-ttf-dev libsdl2-mixer-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev \
    fonts-dejavu-core
if [ "$preset" = web ]; then
    # fonttools cuts the page's fonts down to the letters the game uses.
    "$root/tools/need-packages.sh" emscripten chromium python3-fonttools
    # node and npm may come from elsewhere than Debian; Debian's only when there is none.
    command -v node >/dev/null || "$root/tools/need-packages.sh" nodejs
    command -v npm >/dev/null || "$root/tools/need-packages.sh" npm
    # The browser driver comes from npm into tools/web/node_modules, pinned by the lock file;
    # installed again only when the lock is newer than what was installed from it.
    web="$root/tools/web"
    if [ ! -f "$web/node_modules/.package-lock.json" ] ||
        [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
        echo "Installing the browser driver (npm ci in tools/web; the output goes to build/setup.log)…" >&2
        (cd "$web" && "$root/tools/logged.sh" "$root/build/setup.log" "npm ci in tools/web" \
            npm ci --no-audit --no-fund --no-progress --loglevel=error) || exit 1
    fi
    # The browser tests may be pointed at another site folder; then there is nothing to build.
    if [ -n "${PARTYDOOR_WEB_SITE:-}" ]; then
        exit 0
    fi
    if [ ! -x "$web/build.sh" ]; then
        echo "tools/web/build.sh is missing: this tree cannot build the web version" >&2
        exit 1
    fi
    exec "$web/build.sh"
fi

# The fuzz targets are built with clang and its libFuzzer runtime; no other preset needs them.
if [ "$preset" = fuzz ]; then
    "$root/tools/need-packages.sh" clang libclang-rt-14-dev
fi

cd "$root"
# A built tree says nothing; a build says one line, and its full output only when it fails.
log="build/$preset.log"
mkdir -p build
if [ ! -f "build/$preset/build.ninja" ]; then
    echo "Configuring and building the $preset build (the first build takes a few minutes)…" >&2
    if ! cmake --preset "$preset" >"$log" 2>&1; then
        cat "$log" >&2
        echo "Configuring the $preset build failed; its whole output is in $log" >&2
        exit 1
    fi
    said=1
else
    : >"$log"
    said=0
fi
"$root/tools/build-preset.sh" "$preset" "$log" "$said" "Building the $preset build…" \
    "The $preset build" || exit 1
