#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
#
# Redraws the committed PNGs from their SVG sources. The build never runs this; run it by hand
# after editing a picture. Needs rsvg-convert (librsvg2-bin), ImageMagick's convert, pngquant
# and optipng.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
icons=$here/../icons/hicolor
about=$here/../../src/app/resources/about.png

# 16 to 32 px come from their own pixel-drawn files: the scalable picture blurs there.
for n in 16 24 32; do
  rsvg-convert -w "$n" -h "$n" "$here/vorselin-$n.svg" -o "$icons/${n}x$n/apps/vorselin.png"
done
for n in 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" "$icons/scalable/apps/vorselin.svg" -o "$icons/${n}x$n/apps/vorselin.png"
done

# The web page's icons, in 256 colours: the site stays small.
web=$here/../../web/icons
for n in 192 512; do
  rsvg-convert -w "$n" -h "$n" "$icons/scalable/apps/vorselin.svg" | pngquant --strip --speed 1 - >"$web/vorselin-$n.png"
done
rsvg-convert -w 512 -h 512 "$here/vorselin-maskable.svg" | pngquant --strip --speed 1 - >"$web/vorselin-maskable-512.png"
optipng -quiet -o7 -strip all "$web"/*.png

# The About picture must be 24-bit RGB without alpha; -strip keeps dates out of the file.
rsvg-convert -w 90 -h 180 "$here/about.svg" |
  convert png:- -background '#f0f0f0' -alpha remove -alpha off -strip \
    -define png:color-type=2 -define png:bit-depth=8 "PNG24:$about"
