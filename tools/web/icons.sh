#!/usr/bin/env bash
# Draws the site's home-screen icons from the game's own art: the hallway's doorway of
# pictures/gameplay/background.svg, at 192 and 512 pixels, and a maskable one at 512 whose
# doorway keeps inside the middle circle that any mask leaves. Debian's headless Chromium
# rasterises the picture.
#   tools/web/icons.sh CONTENT_DIR SITE_DIR
set -euo pipefail
content="$(cd "${1:?usage: icons.sh CONTENT_DIR SITE_DIR}" && pwd)"
site="${2:?usage: icons.sh CONTENT_DIR SITE_DIR}"
browser="${PARTYDOOR_CHROMIUM:-/usr/bin/chromium}"
[ -x "$browser" ] || { echo "tools/web/icons.sh: no browser at $browser: install Debian's chromium" >&2; exit 1; }
picture="$content/pictures/gameplay/background.svg"
[ -f "$picture" ] || { echo "tools/web/icons.sh: no $picture" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$picture" "$work/room.svg"

# icon NAME SIZE LEFT TOP SIDE: the square of the 1080x1920 picture at LEFT, TOP, SIDE wide.
icon() {
    local name="$1" size="$2" left="$3" top="$4" side="$5"
    local k
    k="$(awk "BEGIN { print $size / $side }")"
    cat >"$work/$name.html" <<HTML
<!doctype html><html><body style="margin:0;overflow:hidden;background:#1b1238">
<img src="room.svg" style="position:absolute;left:$(awk "BEGIN { print -$left * $k }")px;top:$(awk "BEGIN { print -$top * $k }")px;width:$(awk "BEGIN { print 1080 * $k }")px;height:$(awk "BEGIN { print 1920 * $k }")px">
</body></html>
HTML
    # Its own profile, so that a browser already open elsewhere is left alone.
    "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
        --user-data-dir="$work/profile" --window-size="$size,$size" \
        --screenshot="$work/$name.png" "file://$work/$name.html" >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; echo "tools/web/icons.sh: the browser could not draw $name" >&2; exit 1; }
    [ -s "$work/$name.png" ] || { echo "tools/web/icons.sh: the browser drew no $name" >&2; exit 1; }
    mkdir -p "$site"
    cp "$work/$name.png" "$site/$name.png"
}

icon icon-192 192 170 390 780
icon icon-512 512 170 390 780
# A mask may keep only the middle circle, four fifths across: the same doorway with more room.
icon icon-maskable-512 512 72 292 976
