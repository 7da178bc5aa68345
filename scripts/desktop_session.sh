#!/usr/bin/env bash
# Sourced by the window tests and benchmarks: a real X desktop (openbox on Xvfb), started here and
# stopped by process id when the script ends, with everything it started.
#   desktop_start WIDTHxHEIGHT TOOL...   checks the tools, starts the desktop and sets DISPLAY
# After it: $work, a folder removed at the end; pids, to which started processes are added;
# fail MESSAGE; wait_for WHAT COMMAND... (at most 30 s).

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
    local what=$1
    shift
    for _ in $(seq 1 600); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    fail "timed out waiting for $what"
}

desktop_start() {
    local screen=$1
    shift
    for tool in Xvfb openbox xprop "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
    done
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_for "Xvfb" test -s "$work/display"
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_for "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
