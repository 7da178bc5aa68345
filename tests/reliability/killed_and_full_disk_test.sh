#!/usr/bin/env bash
# The program against real faults: a disk that fills up while thumbnails are written (a small
# tmpfs, mounted here and unmounted at the end), and copies killed with SIGKILL while they write
# pages. Neither leaves an empty or cut thumbnail entry behind, and a later run removes the
# temporary files that killed writes left once they are a day old.
# usage: killed_and_full_disk_test.sh PROGRAM
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "mounting a small tmpfs needs root"
command -v mount >/dev/null || fail "mount is missing"
work=$(mktemp -d)
mounted=""
cleanup() {
    [ -n "$mounted" ] && umount "$mounted" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
album="$(dirname "$program")/Albums/Sample.kpa"

# A full disk: a tmpfs of 256 KB, all but 40 KB taken, as the thumbnail caches.
cache="$work/cache"
mkdir -p "$cache"
mount -t tmpfs -o size=256k tmpfs "$cache" || fail "cannot mount a tmpfs at $cache"
mounted=$cache
head -c $((216 * 1024)) /dev/zero >"$cache/filler" 2>/dev/null || true
for spread in 0 1 2 3 4; do
    XDG_CACHE_HOME="$cache" "$program" --render "$spread" --screen 1280x1024 --out "$work/view.png" \
        "$album" 2>"$work/render.log" || fail "rendering spread $spread failed: $(cat "$work/render.log")"
done
entries=0
while IFS= read -r -d '' entry; do
    entries=$((entries + 1))
    [ -s "$entry" ] || fail "an empty thumbnail entry: $entry"
    case "$entry" in
    *.png) tail -c 12 "$entry" | grep -q IEND || fail "a cut PNG entry: $entry" ;;
    *.jpg) [ "$(tail -c 2 "$entry" | od -An -tx1 | tr -d ' \n')" = ffd9 ] || fail "a cut JPEG entry: $entry" ;;
    *) fail "an unknown file in the thumbnail caches: $entry" ;;
    esac
done < <(find "$cache" -type f ! -name filler -print0)
echo "full disk: $entries whole thumbnail entries, none empty or cut"

# Killed while writing pages: what a kill leaves is removed by a later run once it is a day old.
out="$work/pages"
mkdir -p "$out"
for i in $(seq 1 12); do
    "$program" --export-pages "$album" --size 1500x2000 --out "$out/page" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$((RANDOM % 9))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done
left=$(find "$out" -name '.krel-*' | wc -l)
head -c 1000 /dev/zero >"$out/.krel-zz9planted"
find "$out" -name '.krel-*' -exec touch -d '2 days ago' {} +
"$program" --export-pages "$album" --size 1500x2000 --out "$out/page" || fail "the export after the kills failed"
[ -z "$(find "$out" -name '.krel-*')" ] || fail "temporary files survived a later run: $(ls -a "$out")"
echo "killed writes: $left temporary files left by kills, all removed by the next run"
echo "killed and full disk test passed"
