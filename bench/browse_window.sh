#!/usr/bin/env bash
# The real program in a real window (openbox on Xvfb, 1920 x 1080): opens one of the albums that
# bench_large_album makes, as a user does, and turns through every spread once with the Right key.
# Prints the time from the start until the album view's window is up, the time of the whole
# browse, and the program's peak memory (VmHWM); keeps screenshots of the cover and the last
# spread in the output folder.
#
#   browse_window.sh COUNT [cold|warm] [SECONDS_A_TURN] [OUT_FOLDER]
#
# cold: an empty thumbnail cache; warm: the cache that the last cold run of COUNT left.
set -euo pipefail
count=${1:?usage: browse_window.sh COUNT [cold|warm] [SECONDS_A_TURN] [OUT_FOLDER]}
mode=${2:-cold}
step=${3:-1.2}
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/build/bin/krel-album"
album="$root/build/bench-cache/large_album/$count.kpa"
out=${4:-"$root/build/bench-cache/browse_window"}
source "$root/scripts/desktop_session.sh"
[ -x "$program" ] || fail "build the program first"
[ -f "$album" ] || fail "$album is missing: run build/bench/bench_large_album $count first"
desktop_start 1920x1080 xdotool import bc

mkdir -p "$out"
cache="$out/cache-$count"
[ "$mode" = cold ] && rm -rf "$cache"
mkdir -p "$cache"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$cache" QT_QPA_PLATFORM=xcb \
    SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

start=$(date +%s.%N)
"$program" --no-splash "$album" >"$work/program.log" 2>&1 &
pid=$!
pids+=($pid)
wait_for "the album view" sh -c "xdotool search --onlyvisible --name '^The Krel - Digital album$'"
up=$(date +%s.%N)
sleep 1
import -window root "$out/cover-$count-$mode.png"

spreads=$((count / 2 + (count + 39) / 40 + 2)) # pictures, contents and the back cover, roughly
browse_start=$(date +%s.%N)
for _ in $(seq 1 "$spreads"); do
    xdotool key Right
    sleep "$step"
done
browse_end=$(date +%s.%N)
sleep 2
import -window root "$out/last-$count-$mode.png"
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
now=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
printf '%d pictures, %s cache: view up after %.2f s; %d turns in %.0f s; peak memory %.0f MB (now %.0f MB)\n' \
    "$count" "$mode" "$(echo "$up - $start" | bc)" "$spreads" "$(echo "$browse_end - $browse_start" | bc)" \
    "$(echo "$peak / 1024" | bc)" "$(echo "$now / 1024" | bc)"
