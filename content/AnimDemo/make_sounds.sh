#!/usr/bin/env bash
# Makes the demo's sounds with sox: a short click and an 8-second loop.
set -euo pipefail
cd "$(dirname "$0")"
sox -n -r 22050 -c 1 -b 16 click.wav synth 0.15 sine 880 fade 0 0.15 0.12 vol 0.6
tmp=$(mktemp -d)
i=0
for f in 262 330 392 523 392 330 294 349 440 349 294 247 262 330 392 262; do
  sox -n -r 22050 -c 1 -b 16 "$tmp/n$(printf %02d $i).wav" synth 0.5 pluck "$f" fade 0 0.5 0.3 vol 0.5
  i=$((i + 1))
done
sox "$tmp"/n*.wav -C 0 music.ogg
rm -rf "$tmp"
