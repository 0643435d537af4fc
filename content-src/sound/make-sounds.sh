#!/usr/bin/env bash
# Synthesises the game's music and sound effects with sox: make-sounds.sh <output folder>
# Names are the ones the settings and level scripts ask for (BG1, Pdj004, Ptx005, ...).
# sox runs in repeatable mode (-R), so the same sox gives the same files on every run.
set -euo pipefail
dest="${1:?usage: make-sounds.sh <output folder>}"
mkdir -p "$dest"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Everything is rendered aside first and only moved in when all of it worked, so a failed
# run leaves the committed sounds alone and a sound dropped from this script disappears.
out="$tmp/out"
mkdir -p "$out"

rate=44100
S() { sox -R "$@"; }                                   # repeatable sox
tone() { S -n -r $rate -c 1 "$1" synth "${@:2}"; }      # tone <file> <synth args...>

# --- music -----------------------------------------------------------------------------
# One note of a soft electric-piano voice: pluck plus a quiet sine an octave up.
note() { # note <file> <length s> <pitch> <gain dB>
  S -n -r $rate -c 1 "$1" synth "$2" pluck "$3" synth "$2" sine mix "$3" gain -n "$4" fade q 0.005 "$2" 0.3
}
# A pad chord: three detuned sines that swell in and out.
pad() { # pad <file> <length s> <p1> <p2> <p3>
  S -n -r $rate -c 1 "$1" synth "$2" sine "$3" sine "$4" sine "$5" tremolo 0.3 20 gain -n -20 fade h 0.6 "$2" 0.8
}
# A bar of melody: eight notes of <len> seconds each ('-' is a rest).
melody() { # melody <file> <len> <notes...>
  local f="$1" len="$2"; shift 2
  local parts=() i=0
  for n in "$@"; do
    if [ "$n" = "-" ]; then S -n -r $rate -c 1 "$tmp/m$i.wav" trim 0 "$len"
    else note "$tmp/m$i.wav" "$len" "$n" -14; fi
    parts+=("$tmp/m$i.wav"); i=$((i + 1))
  done
  S "${parts[@]}" "$f"
}
# track <name> <beat s> then groups of "p1 p2 p3 | melody notes" per bar.
track() {
  local name="$1" beat="$2"; shift 2
  local bars=() k=0
  for bar in "$@"; do
    local chord="${bar%%|*}" tune="${bar#*|}"
    local len; len=$(awk -v b="$beat" 'BEGIN { print b * 8 }')
    # shellcheck disable=SC2086
    pad "$tmp/p$k.wav" "$len" $chord
    # shellcheck disable=SC2086
    melody "$tmp/t$k.wav" "$beat" $tune
    S -m "$tmp/p$k.wav" "$tmp/t$k.wav" "$tmp/b$k.wav"
    bars+=("$tmp/b$k.wav"); k=$((k + 1))
  done
  # Soft rain under the music. The piece is rendered twice in a row and the second copy is
  # kept: its opening already carries the reverb tail of its own ending, so the loop point
  # has no seam and no sudden dry start.
  S "${bars[@]}" "$tmp/$name-dry.wav"
  local total; total=$(soxi -D "$tmp/$name-dry.wav")
  S "$tmp/$name-dry.wav" "$tmp/$name-dry.wav" "$tmp/$name-twice.wav"
  S -n -r $rate -c 1 "$tmp/$name-rain.wav" synth "$(awk -v t="$total" 'BEGIN { print t * 2 }')" pinknoise gain -8 highpass 900 lowpass 5000 gain -n -34
  S -m "$tmp/$name-twice.wav" "$tmp/$name-rain.wav" "$tmp/$name-wet.wav" reverb 40 50 60
  S "$tmp/$name-wet.wav" -C 3 "$out/$name.ogg" trim "$total" "$total" gain -n -3
}

# The house at night: A minor, slow and calm (loops after 8 bars).
track BG1 0.42 \
  "A3 C4 E4|E5 - C5 D5 E5 - - -" \
  "F3 A3 C4|F5 - E5 C5 A4 - - -" \
  "C3 E3 G3|G4 - C5 E5 D5 - C5 -" \
  "G3 B3 D4|B4 - D5 - B4 A4 G4 -" \
  "A3 C4 E4|A4 - C5 E5 A5 - G5 -" \
  "F3 A3 C4|F5 - A5 - G5 F5 E5 -" \
  "D3 F3 A3|D5 - F5 E5 D5 - C5 -" \
  "E3 G#3 B3|B4 - - - E5 - - -"

# The ending: C major, brighter and a little faster.
track Pbj058 0.34 \
  "C3 E3 G3|C5 E5 G5 - E5 - C5 -" \
  "F3 A3 C4|A4 C5 F5 - C5 - A4 -" \
  "G3 B3 D4|B4 D5 G5 - F5 E5 D5 -" \
  "C3 E3 G3|E5 - G5 - C6 - - -"

# --- effects ---------------------------------------------------------------------------
fx() { S "$@"; }

# Pdj004: picking an item up — two rising chimes.
tone "$tmp/a.wav" 0.18 pluck E5 fade q 0.002 0.18 0.1
tone "$tmp/b.wav" 0.32 pluck B5 fade q 0.002 0.32 0.25
fx "$tmp/a.wav" "$tmp/b.wav" -C 3 "$out/Pdj004.ogg" gain -n -4

# Ptx005: a close-up opening — a soft airy swoosh.
tone "$tmp/w.wav" 0.45 pinknoise fade q 0.15 0.45 0.25
fx "$tmp/w.wav" -C 3 "$out/Ptx005.ogg" sinc 400-3000 gain -n -8

# Pan001: a button tap — a short wooden tick.
tone "$tmp/t.wav" 0.07 sine 1400 fade q 0.001 0.07 0.06
fx "$tmp/t.wav" -C 3 "$out/Pan001.ogg" gain -n -6

# Pkm002: a door swinging open — a low creak and a soft thump.
tone "$tmp/c.wav" 0.7 sawtooth 90-140 tremolo 18 60 fade q 0.05 0.7 0.2
tone "$tmp/d.wav" 0.25 sine 70 fade q 0.002 0.25 0.2
fx "$tmp/c.wav" "$tmp/d.wav" "$tmp/cd.wav" lowpass 1200
fx "$tmp/cd.wav" -C 3 "$out/Pkm002.ogg" gain -n -5

# Phc003: two items combined — a sparkling arpeggio.
parts=()
for p in C5 E5 G5 C6; do tone "$tmp/h$p.wav" 0.1 pluck "$p" fade q 0.002 0.1 0.05; parts+=("$tmp/h$p.wav"); done
tone "$tmp/hz.wav" 0.5 pluck E6 fade q 0.002 0.5 0.4; parts+=("$tmp/hz.wav")
fx "${parts[@]}" -C 3 "$out/Phc003.ogg" reverb 30 gain -n -5

# Pct006: a prop opening (drawer, globe, clock case) — a short brown-noise rub.
tone "$tmp/r.wav" 0.5 brownnoise fade q 0.05 0.5 0.15
fx "$tmp/r.wav" -C 3 "$out/Pct006.ogg" sinc 150-1500 tremolo 22 40 gain -n -7

# Pcw007: a wrong move (an item that does not fit, a refused drop) — a low double bump.
tone "$tmp/x.wav" 0.12 square 150 fade q 0.005 0.12 0.05
S -n -r $rate -c 1 "$tmp/xg.wav" trim 0 0.05
fx "$tmp/x.wav" "$tmp/xg.wav" "$tmp/x.wav" -C 3 "$out/Pcw007.ogg" lowpass 900 gain -n -8

# Pjb008: coins counted in — two bright blips.
tone "$tmp/z1.wav" 0.08 square B5 fade q 0.002 0.08 0.03
tone "$tmp/z2.wav" 0.22 square E6 fade q 0.002 0.22 0.18
fx "$tmp/z1.wav" "$tmp/z2.wav" -C 3 "$out/Pjb008.ogg" lowpass 5000 gain -n -12

# Psk009: a lock springing open (a key turned, a chapter unlocked) — a metallic click and ring.
tone "$tmp/l1.wav" 0.04 whitenoise fade q 0.001 0.04 0.03
tone "$tmp/l2.wav" 0.4 sine 2200 sine 3300 fade q 0.001 0.4 0.38
fx "$tmp/l1.wav" "$tmp/l2.wav" -C 3 "$out/Psk009.ogg" gain -n -8

# Psl010: a level solved — a short rising fanfare on a major chord.
parts=()
for p in G4 C5 E5; do tone "$tmp/w$p.wav" 0.14 pluck "$p" fade q 0.002 0.14 0.06; parts+=("$tmp/w$p.wav"); done
S -n -r $rate -c 1 "$tmp/wchord.wav" synth 1.1 pluck C5 synth 1.1 pluck mix E5 synth 1.1 pluck mix G5 gain -n -3 fade q 0.002 1.1 0.8
parts+=("$tmp/wchord.wav")
fx "${parts[@]}" -C 3 "$out/Psl010.ogg" reverb 35 gain -n -4

# Pqh011: the camera moving to the next stage — a short low swoosh.
tone "$tmp/q.wav" 0.35 brownnoise fade h 0.12 0.35 0.2
fx "$tmp/q.wav" -C 3 "$out/Pqh011.ogg" sinc 120-900 gain -n -10

# --- chapter 2, the spiral stair (Level1_1) ----------------------------------------------
# Plg010: a bell pull — a ship's bell struck once: a bright partial over the strike note,
# ringing out.
tone "$tmp/bell.wav" 1.4 sine 880 sine 2218 sine 1320 fade q 0.002 1.4 1.3
fx "$tmp/bell.wav" -C 3 "$out/Plg010.ogg" gain -n -9 reverb 30

# Plg011: a lock dial turned one notch — a dry brass tick.
tone "$tmp/k1.wav" 0.03 whitenoise fade q 0.001 0.03 0.025
tone "$tmp/k2.wav" 0.05 sine 2600 fade q 0.001 0.05 0.045
fx "$tmp/k1.wav" "$tmp/k2.wav" -C 3 "$out/Plg011.ogg" highpass 800 gain -n -10

# Plg012: a code pad key — a short soft beep.
tone "$tmp/beep.wav" 0.09 sine 1046 fade q 0.003 0.09 0.05
fx "$tmp/beep.wav" -C 3 "$out/Plg012.ogg" gain -n -10

# Plg013: the shutter wound up by its winch — a ratchet of quick clicks over a low rumble.
parts=()
for i in 1 2 3 4 5 6 7 8; do tone "$tmp/rt$i.wav" 0.07 square 320 fade q 0.001 0.07 0.06; parts+=("$tmp/rt$i.wav"); done
S "${parts[@]}" "$tmp/ratchet.wav"
tone "$tmp/rumble.wav" 0.56 brownnoise fade q 0.05 0.56 0.2
S -m "$tmp/ratchet.wav" "$tmp/rumble.wav" "$tmp/winch.wav"
fx "$tmp/winch.wav" -C 3 "$out/Plg013.ogg" lowpass 2500 gain -n -8
# Plg030: the watch room's tide tray — the ball knocking into a hole, a low wooden clack.
tone "$tmp/k1.wav" 0.09 pluck A2 fade q 0.001 0.09 0.06
tone "$tmp/k2.wav" 0.16 pluck E2 fade q 0.001 0.16 0.12
fx "$tmp/k1.wav" "$tmp/k2.wav" -C 3 "$out/Plg030.ogg" lowpass 1800 gain -n -6
# Plg031: a valve handle or plug turned home — a short metal scrape and a click.
tone "$tmp/v1.wav" 0.18 pinknoise fade h 0.02 0.18 0.08
tone "$tmp/v2.wav" 0.05 square 1800 fade q 0.001 0.05 0.04
fx "$tmp/v1.wav" "$tmp/v2.wav" -C 3 "$out/Plg031.ogg" sinc 900-4000 gain -n -10
# Plg060: the lantern gallery's mirrors — a small glassy tick.
tone "$tmp/g1.wav" 0.25 sine 2637 sine 3951 fade q 0.001 0.25 0.22
fx "$tmp/g1.wav" -C 3 "$out/Plg060.ogg" reverb 20 gain -n -12

for old in "$dest"/*.ogg; do
  [ -e "$old" ] || continue
  [ -f "$out/$(basename "$old")" ] || { rm -f "$old"; echo "make-sounds: removed stale $old"; }
done
mv -f "$out"/*.ogg "$dest"/
echo "make-sounds: $(ls "$dest"/*.ogg | wc -l) sound(s) in $dest"
