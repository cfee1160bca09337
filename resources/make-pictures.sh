#!/usr/bin/env bash
# Redraws the arrow pictures and the program icon (ImageMagick). The PNGs are committed; run this
# only to change the artwork.
set -euo pipefail
cd "$(dirname "$0")"

# Arrows: 20 x 13 solid dark-blue triangles on transparent ground, apex mid-row, base full width.
convert -size 20x13 xc:none +antialias -fill 'rgb(0,0,192)' -stroke none \
    -draw 'polygon 9,0 10,0 19,12 0,12' PNG32:arrow-up.png
convert arrow-up.png -flip PNG32:arrow-down.png

# Icon: a black five-line staff with a sharp and two notes, on transparent ground. Drawn with
# filled shapes only, so every pixel is black or clear.
convert -size 32x32 xc:none +antialias -fill black -stroke none \
    -draw 'rectangle 0,6 31,6' -draw 'rectangle 0,11 31,11' -draw 'rectangle 0,16 31,16' \
    -draw 'rectangle 0,21 31,21' -draw 'rectangle 0,26 31,26' \
    -draw 'rectangle 4,8 4,25' -draw 'rectangle 7,7 7,24' \
    -draw 'polygon 2,14 9,11 9,13 2,16' -draw 'polygon 2,20 9,17 9,19 2,22' \
    -draw 'ellipse 15,23 3,2 0,360' -draw 'rectangle 18,9 18,23' \
    -draw 'ellipse 25,18 3,2 0,360' -draw 'rectangle 28,3 28,18' \
    PNG32:velvane-32.png
convert -size 16x16 xc:none +antialias -fill black -stroke none \
    -draw 'rectangle 0,3 15,3' -draw 'rectangle 0,6 15,6' -draw 'rectangle 0,9 15,9' \
    -draw 'rectangle 0,12 15,12' -draw 'rectangle 0,15 15,15' \
    -draw 'rectangle 2,4 2,13' -draw 'rectangle 4,3 4,12' \
    -draw 'polygon 1,8 5,6 5,7 1,9' -draw 'polygon 1,11 5,9 5,10 1,12' \
    -draw 'ellipse 8,13 1.5,1 0,360' -draw 'rectangle 9,5 9,13' \
    -draw 'ellipse 13,10 1.5,1 0,360' -draw 'rectangle 14,2 14,10' \
    PNG32:velvane-16.png
