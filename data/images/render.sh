#!/bin/sh
# Renders the committed PNGs from their SVG sources. Run by hand after editing
# an SVG (needs rsvg-convert, Debian package librsvg2-bin); the build itself
# only uses the committed PNGs.
set -eu
cd "$(dirname "$0")"
rsvg-convert -w 256 -h 256 trivole.svg -o trivole.png
for s in 16 24 32 48 64 128; do
  rsvg-convert -w "$s" -h "$s" trivole.svg -o "trivole-$s.png"
done
for n in depart aide quitter; do
  rsvg-convert -w 32 -h 32 "$n.svg" -o "$n.png"
  rsvg-convert -w 64 -h 64 "$n.svg" -o "$n@2x.png"
done
