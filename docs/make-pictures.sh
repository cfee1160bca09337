#!/usr/bin/env bash
# make-pictures.sh BUILD: draws the README's pictures with the program itself, so that they show
# what Velvane draws today. BUILD is a build folder holding src/velvane and
# src/tools/velvane-chord. Writes docs/pictures/*.png (committed):
#   window.png          the main window with a chord on it, under a private X server
#   classic.png         C in the classic look, as Copy and Export Image... draw it
#   songsheet.png       F in the song-book look, fingers in the dots
#   lefthanded.png      G in the song-book look, mirrored for the left hand
#   ukulele.png         C on the ukulele
#   songpage.png        the first page of a song printed with its diagrams (docs/pictures/song.cho)
# Needs xvfb, xauth, xdotool, imagemagick and poppler-utils (Debian packages).
set -euo pipefail
build=$(cd "${1:?usage: docs/make-pictures.sh BUILD}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
out=$here/pictures
chord=$build/src/tools/velvane-chord
velvane=$build/src/velvane
[ -x "$chord" ] && [ -x "$velvane" ] || { echo "make-pictures: build Velvane in $build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The diagrams, three times the window's 88 x 85 pixels.
"$chord" --render "$out/classic.png" --scale 3 x32010
"$chord" --render "$out/songsheet.png" --scale 3 --style sheet 133211
"$chord" --render "$out/lefthanded.png" --scale 3 --style sheet --left-handed 320003
"$chord" --render "$out/ukulele.png" --scale 3 --style sheet --instrument ukulele 0003

# A song page: the PDF's first page at 60 dpi.
"$chord" --song "$out/song.cho" -o "$work/song.pdf" --style sheet
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/song.pdf" "$work/songpage"
convert "$work/songpage.png" -bordercolor '#c0c0c0' -border 1 -strip "$out/songpage.png"

# The window: C major pressed on the diagram (x32010), named by Velvane.
window() {
    "$velvane" &
    local app=$! win
    win=$(timeout 15 xdotool search --sync --onlyvisible --name '^Velvane$' | head -n 1)
    [ -n "$win" ] || { kill "$app"; echo "make-pictures: no window" >&2; exit 1; }
    sleep 0.5
    # The diagram's top-left pixel is at 80, 82 of the window; strings 12 pixels apart from
    # column 17, fret rows 12 pixels apart from row 20, the X/O row above the grid.
    local at
    for at in '109 132' '121 120' '133 92' '145 108' '157 92'; do
        # shellcheck disable=SC2086
        xdotool mousemove --window "$win" $at click 1
        sleep 0.2
    done
    sleep 0.3
    import -window "$win" -strip "$1"
    kill "$app"
    wait "$app" 2>/dev/null || true
}
export -f window
velvane=$velvane "$here/../tests/with-xvfb.sh" bash -c 'window "$1"' _ "$out/window.png"

for f in "$out"/*.png; do
    echo "$(basename "$f"): $(identify -format '%wx%h' "$f")"
done
