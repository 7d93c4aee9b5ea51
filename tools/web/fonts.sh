#!/bin/sh
# Puts the game's fonts (DejaVu Sans and its bold, from Debian's fonts-dejavu-core) into the site.
# With fontTools' subsetter (Debian's python3-fonttools, for Debian's own python3) each keeps only the letters our languages and content use,
# a tenth of its size; without it the whole files are copied.
# Usage: tools/web/fonts.sh CONTENT_FOLDER SITE_FOLDER
set -eu
content=$1
site=$2
fonts=/usr/share/fonts/truetype/dejavu
for face in DejaVuSans DejaVuSans-Bold; do
    if [ ! -f "$fonts/$face.ttf" ]; then
        echo "tools/web/fonts.sh: $fonts/$face.ttf is missing: install fonts-dejavu-core" >&2
        exit 1
    fi
done
if ! /usr/bin/python3 -c 'import fontTools.subset' >/dev/null 2>&1; then
    for face in DejaVuSans DejaVuSans-Bold; do
        cp "$fonts/$face.ttf" "$site/$face.ttf"
    done
    exit 0
fi
letters=$(mktemp)
trap 'rm -f "$letters"' EXIT
# Every letter any content text holds, besides whole alphabets of the languages we speak.
find "$content" -name '*.json' -exec cat {} + >"$letters"
# Basic Latin, Latin-1 and Latin Extended-A (Turkish, German, Spanish), Cyrillic, punctuation,
# arrows and the like that a translation may bring.
ranges="U+0020-007E,U+00A0-017F,U+0400-045F,U+2010-205E,U+20AC,U+2116,U+2190-2193,U+2605-2606,U+2713-2717"
for face in DejaVuSans DejaVuSans-Bold; do
    /usr/bin/python3 -m fontTools.subset "$fonts/$face.ttf" --output-file="$site/$face.ttf" --text-file="$letters" \
        --unicodes="$ranges" --layout-features='*' --no-hinting --desubroutinize 2>/dev/null
done
