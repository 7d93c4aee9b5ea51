#!/usr/bin/env bash
# Makes every sound effect and music track of Party Door from nothing: sox synthesises each sound,
# compose.py (beside this script) writes the music's notes and has sox play them, oggenc encodes.
# The game needs none of these tools: it plays the OGG files committed in content/audio/.
#
# Usage: tools/sounds/make-sounds.sh [NAME...]
#   With no NAME it makes them all; a NAME is a file's name without .ogg (click, scanner,
#   bobblehead, treat, wrong, truth, step, scream, menu, night_1, night_2, night_3).
#   --check NAME... makes nothing: it only reports on the files there are.
#   SOUNDS_KEEP=DIR keeps the intermediate files in DIR instead of a temporary folder.
# It ends with a table of every file it made: length, rate, size, levels; and fails if one of them
# is silent, clipped or off-centre.
# Every run makes the same files, byte for byte: sox runs repeatable (-R, its noise and dither
# from a fixed seed) and each OGG stream has a fixed serial number.
# $(decay ...) and the pitch contours are lists of words on purpose:
# shellcheck disable=SC2046,SC2086
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"

"$root/tools/need-packages.sh" sox vorbis-tools python3

effects_dir="$root/content/audio/effects"
music_dir="$root/content/audio/music"
mkdir -p "$effects_dir" "$music_dir"
if [ -n "${SOUNDS_KEEP:-}" ]; then
    work="$SOUNDS_KEEP"
    mkdir -p "$work"
else
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
fi

rate=44100          # effects
music_rate=22050    # music plays quietly under everything: half the rate is plenty
fx_quality=3        # oggenc -q
music_quality=-0.5

# sox, repeatable, telling its warnings (a clipped sample shows here) but not the one that a fade
# running past the end of its sound gives (see decay).
sx() {
    local said
    if ! said="$(sox -R -V2 "$@" 2>&1 >/dev/null)"; then
        echo "$said" >&2
        return 1
    fi
    said="$(grep -v "End time past end of audio" <<<"$said" || true)"
    [ -z "$said" ] || echo "$said" >&2
}
# synth OUT SYNTH_ARGS... [-- EFFECT...]: a mono sound at the effects' rate from sox's synth, 6 dB
# down so that the effects after it have room.
synth() {
    local out="$1"
    shift
    local args=()
    while (($#)) && [ "$1" != "--" ]; do
        args+=("$1")
        shift
    done
    (($#)) && shift
    sx -r "$rate" -c 1 -n "$work/$out.sox" synth "${args[@]}" gain -6 "$@"
}
# glide OUT WAVE F0 T1 F1 [T2 F2 ...] [-- EFFECT...]: a tone whose pitch goes in a straight line from
# F0 to F1 Hz in T1 seconds, then on to F2 in T2, and so on; each piece starts at the phase where the
# one before it stopped, so the joins are smooth.
glide() {
    local out="$1" wave="$2" from="$3"
    shift 3
    local phase=0 i=0 samples to pieces=()
    while (($#)) && [ "$1" != "--" ]; do
        samples="$(calc "int($1 * $rate + 0.5)")"
        to="$2"
        shift 2
        synth "${out}_$i" "${samples}s" "$wave" "$from:$to" 0 "$phase"
        phase="$(awk "BEGIN { p = $phase / 100 + ($from + $to) / 2 * $samples / $rate
                              print (p - int(p)) * 100 }")"
        pieces+=("$work/${out}_$i.sox")
        from="$to"
        i=$((i + 1))
    done
    (($#)) && shift
    sx "${pieces[@]}" "$work/$out.sox" "$@"
}
# mix OUT [-v GAIN] IN [-v GAIN] IN ... [-- EFFECT...]: the inputs (names in $work) added together,
# each at its GAIN (sox -m would otherwise scale each by 1/count).
mix() {
    local out="$1"
    shift
    local args=() inputs=0
    while (($#)) && [ "$1" != "--" ]; do
        if [ "$1" = "-v" ]; then
            args+=(-v "$2")
            shift 2
        else
            args+=("$work/$1.sox")
            inputs=$((inputs + 1))
            shift
        fi
    done
    (($#)) && shift
    local combine=()
    ((inputs > 1)) && combine=(-m)
    sx "${combine[@]}" "${args[@]}" "$work/$out.sox" "$@"
}
# calc EXPRESSION: awk's arithmetic, for times and frequencies.
calc() { awk "BEGIN { print $1 }"; }
# decay SECONDS DB: the effects that make a sound of SECONDS die away evenly, DB decibels down by
# its end. sox's logarithmic fade falls 100 dB over its length, so it is made to end past the sound
# (sox pads it out with silence) and cut back. Used unquoted, as several words:
#   synth x 0.5 sine 440 -- $(decay 0.5 40)
decay() {
    local total
    total="$(calc "$1 * 100 / $2")"
    echo fade l 0 "$total" "$total" trim 0 "$1"
}
# later IN SECONDS OUT: IN starting SECONDS later (silence before it).
later() { sx "$work/$1.sox" "$work/$3.sox" pad "$2"; }
# encode IN.sox OUT.ogg QUALITY SERIAL
encode() {
    sx "$1" -D -b 16 "$work/encode.wav"
    oggenc -Q --serial "$4" -q "$3" -o "$2" "$work/encode.wav"
}
# finish NAME SERIAL FADE_OUT [EFFECT...]: the effect's last touches, from $work/NAME.sox to its OGG:
# no DC, a fade-in short enough not to blunt the attack, FADE_OUT seconds of fade-out, peaks at
# -1 dBFS. FADE_OUT "loop" is for a loop, whose end runs on into its start: it only sets the level.
finish() {
    local name="$1" serial="$2" fade_out="$3"
    shift 3
    local touches=(highpass 20 fade h 0.002 0 "$fade_out")
    [ "$fade_out" = loop ] && touches=()
    sx "$work/$name.sox" "$work/$name.done.sox" "$@" "${touches[@]}" norm -1
    encode "$work/$name.done.sox" "$effects_dir/$name.ogg" "$fx_quality" "$serial"
}

# A soft button click: a falling sine "tock" with a little body under it and a breath of noise on
# the attack, all dark enough not to tick.
make_click() {
    synth click_tock 0.06 sine 1500/700 -- fade h 0.001 $(decay 0.06 40)
    synth click_body 0.05 sine 420/300 -- fade h 0.001 $(decay 0.05 40)
    synth click_air 0.012 noise -- highpass 1200 lowpass 5000 $(decay 0.012 30)
    mix click -v 0.9 click_tock -v 0.7 click_body -v 0.35 click_air -- lowpass 5500
    finish click 101 0.01
}

# The scanner: a warbling sweep up, then a short two-tone "got it" beep.
make_scanner() {
    synth scan_sweep 0.28 sine 600/2400 -- tremolo 45 60 fade h 0.01 0.28 0.03
    synth scan_buzz 0.28 square 300/1200 -- lowpass 2500 tremolo 45 60 fade h 0.01 0.28 0.03
    mix scan_rise -v 0.8 scan_sweep -v 0.25 scan_buzz
    synth scan_beep 0.12 sine 2093 -- fade h 0.004 0.12 0.05
    synth scan_beep_low 0.12 triangle 1046.5 -- fade h 0.004 0.12 0.05
    mix scan_end -v 0.7 scan_beep -v 0.4 scan_beep_low
    sx "$work/scan_rise.sox" "$work/scan_end.sox" "$work/scanner.sox" echo 0.8 0.6 45 0.25
    finish scanner 102 0.03
}

# The bobblehead: a knock on its plastic, then a springy tone whose pitch leaps up and wobbles, the
# wobble dying away as the head settles.
make_bobblehead() {
    local contour=(0.045 340) double=(0.045 680) depth sign=-1
    for depth in 60 56 50 44 38 32 26 20 14 9; do
        contour+=(0.017 "$((340 + sign * depth))" 0.017 340)
        double+=(0.017 "$((2 * (340 + sign * depth)))" 0.017 680)
        sign=$((-sign))
    done
    glide bob_tone sine 170 "${contour[@]}" -- fade h 0.003 $(decay 0.385 30)
    glide bob_over triangle 340 "${double[@]}" -- lowpass 1500 fade h 0.003 $(decay 0.385 40)
    synth bob_knock 0.03 triangle 800:500 -- fade h 0.001 $(decay 0.03 50)
    mix bobblehead -v 0.8 bob_tone -v 0.35 bob_over -v 0.5 bob_knock -- reverb 15 50 30
    finish bobblehead 103 0.03
}

# Handing a treat: a few crackles of wrapper paper over a soft rustle, then a small "pop".
make_treat() {
    local crackles=() i=0 burst
    # length and band of each crackle, with the gap after it
    for burst in 0.008:4500:0.012 0.004:7000:0.02 0.011:3500:0.006 0.005:6000:0.016 \
                 0.009:5000:0.009 0.003:8000:0.014 0.007:4000:0.01; do
        IFS=: read -r len band gap <<<"$burst"
        synth "treat_c$i" "$len" noise -- bandpass "$band" 1.5q fade h 0.001 "$len" 0.002 pad 0 "$gap"
        crackles+=("$work/treat_c$i.sox")
        i=$((i + 1))
    done
    sx "${crackles[@]}" "$work/treat_crackle.sox"
    synth treat_rustle 0.14 noise -- sinc 2500-9000 tremolo 37 70 fade h 0.01 0.14 0.06
    synth treat_pop 0.07 sine 1000/260 -- fade h 0.002 $(decay 0.07 45)
    synth treat_snap 0.006 noise -- bandpass 3000 1q $(decay 0.006 30)
    mix treat_pop_all -v 0.9 treat_pop -v 0.5 treat_snap -- pad 0.14
    mix treat -v 0.6 treat_crackle -v 0.25 treat_rustle -v 1 treat_pop_all -- reverb 10 50 20
    finish treat 104 0.02
}

# Something wrong: two buzzing notes going down.
make_wrong() {
    synth wrong_a1 0.19 sawtooth 164.8 -- fade h 0.005 0.19 0.03
    synth wrong_a2 0.19 square 165.6 -- fade h 0.005 0.19 0.03
    synth wrong_b1 0.31 sawtooth 130.8:122 -- fade h 0.005 0.31 0.12
    synth wrong_b2 0.31 square 131.4:122.5 -- fade h 0.005 0.31 0.12
    mix wrong_a -v 0.6 wrong_a1 -v 0.4 wrong_a2 -- pad 0 0.02
    mix wrong_b -v 0.6 wrong_b1 -v 0.4 wrong_b2
    sx "$work/wrong_a.sox" "$work/wrong_b.sox" "$work/wrong.sox" \
        tremolo 28 35 overdrive 6 lowpass 1800 lowpass 2400
    finish wrong 105 0.05
}

# The truth comes out: a rising chime of four bell notes, the last one ringing on.
make_truth() {
    local i=0 note ring start len
    local notes=()
    for note in 1046.5 1318.5 1568 2093; do
        start="$(calc "$i * 0.06")"
        len="$(calc "0.56 - $start")"
        ring=35
        ((i == 3)) && ring=22
        synth "truth_f$i" "$len" sine "$note" -- fade h 0.003 $(decay "$len" "$ring")
        synth "truth_o$i" 0.3 sine "$(calc "$note * 2.01")" -- fade h 0.003 $(decay 0.3 40)
        synth "truth_s$i" 0.08 sine "$(calc "$note * 4.2")" -- fade h 0.003 $(decay 0.08 60)
        mix "truth_l$i" -v 0.8 "truth_f$i" -v 0.3 "truth_o$i" -v 0.15 "truth_s$i" -- pad "$start"
        notes+=(-v 0.7 "truth_l$i")
        i=$((i + 1))
    done
    mix truth "${notes[@]}" -- reverb 30 50 40
    finish truth 106 0.06
}

# Footsteps, a loop of two steps a second. Each step is a heel's thump and scuff, then the toe's
# softer one; the right foot falls a little lower than the left. The reverb is put on three cycles
# and the middle one kept, so the tail of the last step runs on over the loop's start.
make_step() {
    local foot pitch gain
    for foot in left:1:1 right:0.88:0.85; do
        IFS=: read -r foot pitch gain <<<"$foot"
        synth "step_${foot}_heel" 0.09 sine "$(calc "110 * $pitch")/$(calc "50 * $pitch")" -- \
            fade h 0.002 $(decay 0.09 50)
        synth "step_${foot}_scuff" 0.07 pinknoise -- lowpass 1600 highpass 180 fade h 0.002 \
            $(decay 0.07 45)
        synth "step_${foot}_toe" 0.05 sine "$(calc "150 * $pitch")/$(calc "70 * $pitch")" -- \
            fade h 0.002 $(decay 0.05 50)
        synth "step_${foot}_brush" 0.04 pinknoise -- lowpass 2200 highpass 300 fade h 0.002 \
            $(decay 0.04 45)
        mix "step_${foot}_toes" -v 0.5 "step_${foot}_toe" -v 0.35 "step_${foot}_brush" -- pad 0.045
        mix "step_$foot" -v "$gain" "step_${foot}_heel" -v "$(calc "0.6 * $gain")" \
            "step_${foot}_scuff" -v "$gain" "step_${foot}_toes"
    done
    sx "$work/step_right.sox" "$work/step_right_late.sox" pad 0.5
    synth step_second "${rate}s" sine 0 -- vol 0
    mix step_cycle step_second step_left step_right_late
    sx "$work/step_cycle.sox" "$work/step_cycle.sox" "$work/step_cycle.sox" "$work/step_three.sox" \
        lowpass 3000 reverb 25 50 30 highpass 20
    sx "$work/step_three.sox" "$work/step.sox" trim "${rate}s" "${rate}s"
    finish step 107 loop
}

# The jump scare: a low hit, a stab of clashing strings and a shriek that leaps up, shakes and falls.
make_scream() {
    # The shriek's pitch: up from 700 Hz in 0.12 s, then a fast vibrato around a line falling
    # from 1250 to 760 Hz by 1.3 s.
    local contour
    contour="$(awk 'BEGIN {
        printf "0.12 1250"
        step = 1 / 14; t = 0.12; sign = 1
        while (t + step < 1.3) {
            t += step; base = 1250 - (1250 - 760) * (t - 0.12) / 1.18
            printf " %.4f %.1f", step, base * (1 + sign * 0.035); sign = -sign
        }
    }')"
    glide scream_voice sawtooth 700 $contour
    glide scream_double sawtooth 706 $(awk '{ for (i = 1; i <= NF; i += 2)
                                                  printf "%s %.1f ", $i, $(i + 1) * 1.009 }' \
                                            <<<"$contour")
    mix scream_shriek -v 0.6 scream_voice -v 0.4 scream_double -- gain -12 \
        equalizer 1000 1.5q +9 equalizer 2800 2q +7 lowpass 5500 tremolo 11 25 fade h 0.01
    local i=0 note strings=()
    for note in 659.3 698.5 932.3 987.8; do
        synth "scream_s$i" 1.3 sawtooth "$note" -- fade h 0.004 $(decay 1.3 35)
        strings+=(-v 0.3 "scream_s$i")
        i=$((i + 1))
    done
    mix scream_sting "${strings[@]}" -- lowpass 6000 chorus 0.7 0.9 55 0.4 0.25 2 -t
    synth scream_boom 0.8 sine 90/35 -- fade h 0.003 $(decay 0.8 50)
    synth scream_thud 0.2 noise -- lowpass 500 fade h 0.002 $(decay 0.2 40)
    synth scream_breath 1.1 noise -- highpass 3000 tremolo 13 60 fade h 0.05 $(decay 1.1 30)
    mix scream -v 0.7 scream_shriek -v 0.35 scream_sting -v 0.7 scream_boom -v 0.4 scream_thud \
        -v 0.12 scream_breath -- overdrive 3 reverb 40 50 60
    finish scream 108 0.2
}

# The music: compose.py writes and plays each song; see the songs themselves there.
make_music() {
    local name="$1" serial="$2"
    python3 "$here/compose.py" "$name" "$work/$name.sox" --work "$work/$name.notes" \
        --rate "$music_rate"
    encode "$work/$name.sox" "$music_dir/$name.ogg" "$music_quality" "$serial"
}
make_menu() { make_music menu 201; }
make_night_1() { make_music night_1 202; }
make_night_2() { make_music night_2 203; }
make_night_3() { make_music night_3 204; }

# report FILE...: each file's length, rate, channels, size and levels, and whether they are sound:
# not silent, not clipped, no DC. Fails if one is not.
report() {
    local file bad=0 total=0 size length rate channels peak rms dc verdict
    printf '%-38s %7s %6s %3s %8s %8s %8s %9s\n' file seconds rate ch bytes "peak dB" "RMS dB" DC
    for file in "$@"; do
        size="$(stat -c %s "$file")"
        total=$((total + size))
        length="$(soxi -D "$file")"
        rate="$(soxi -r "$file")"
        channels="$(soxi -c "$file")"
        read -r peak rms dc < <(sox "$file" -n stats 2>&1 |
            awk '/^Pk lev dB/ { p = $4 } /^RMS lev dB/ { r = $4 } /^DC offset/ { d = $3 }
                 END { print p, r, d }')
        verdict="$(awk -v p="$peak" -v r="$rms" -v d="$dc" 'BEGIN {
            if (p == "-inf" || r + 0 < -45) print "silent?"
            else if (p + 0 > -0.1) print "clipped?"
            else if (d < -0.005 || d > 0.005) print "DC?"
            else print "" }')"
        [ -z "$verdict" ] || bad=1
        printf '%-38s %7.3f %6s %3s %8s %8.1f %8.1f %9.6f %s\n' "${file#"$root"/}" "$length" \
            "$rate" "$channels" "$size" "$peak" "$rms" "$dc" "$verdict"
    done
    printf '%-38s %27s\n' "all of them" "$total"
    return "$bad"
}

all=(click scanner bobblehead treat wrong truth step scream menu night_1 night_2 night_3)
if [ "${1:-}" = "--check" ]; then
    shift
    wanted=("${@:-${all[@]}}")
else
    wanted=("${@:-${all[@]}}")
    for name in "${wanted[@]}"; do
        if ! declare -F "make_$name" >/dev/null; then
            echo "No sound called $name; the sounds are: ${all[*]}" >&2
            exit 2
        fi
        echo "Making $name…" >&2
        "make_$name"
    done
fi
files=()
for name in "${wanted[@]}"; do
    for dir in "$effects_dir" "$music_dir"; do
        [ -f "$dir/$name.ogg" ] && files+=("$dir/$name.ogg")
    done
done
report "${files[@]}"
