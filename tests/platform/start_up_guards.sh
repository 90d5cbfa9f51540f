#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The built program against a desktop at its worst, on a virtual display
# with no other client: displays and buses that take no connection or never
# answer it, and accessibility bus addresses that would run a command. Each
# time the window shows within 3 s, or the program ends within 3 s with one
# line and status 1; no command runs.
# Usage: start_up_guards.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/lib/session.sh"
begin_session
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
limit_ms=$(awk -v k="$time_scale" 'BEGIN { print int(3000 * k) }')

# A unix socket that never answers (silent) or has no room (full), at $2
# ("@name" for an abstract one), until the script ends.
fake_server() {
    run_in_background python3 -c '
import socket, sys, time
kind, name = sys.argv[1], sys.argv[2]
server = socket.socket(socket.AF_UNIX)
server.bind("\0" + name[1:] if name.startswith("@") else name)
server.listen(0 if kind == "full" else 8)
held = []
while kind == "full":
    client = socket.socket(socket.AF_UNIX)
    client.setblocking(False)
    try:
        client.connect("\0" + name[1:] if name.startswith("@") else name)
        held.append(client)
    except BlockingIOError:
        break
open(sys.argv[3], "w").close()
time.sleep(120)' "$1" "$2" "$work/ready-$3"
    wait_until 5 test -e "$work/ready-$3" || fail "no fake server at $2"
}

# Runs the program with "$@" set; sets shown (1 when its window mapped),
# took_ms and lines (what it wrote on stderr).
run_program() {
    local started pid
    started=$(date +%s%N)
    env "$@" LC_ALL=en_US.UTF-8 LD_PRELOAD="$(faketime_library)" FAKETIME="@1999-12-31 23:00:00" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 "$program" 2>"$work/err" >/dev/null &
    pid=$!
    shown=0
    status=
    for _ in $(seq "$(scaled_polls 3 0.02)"); do
        if xwininfo -name "Counting till 2000" >/dev/null 2>&1; then
            shown=1
            break
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            break
        fi
        sleep 0.02
    done
    took_ms=$((($(date +%s%N) - started) / 1000000))
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # Without the QStandardPaths note of a machine with no XDG_RUNTIME_DIR.
    lines=$(grep -v '^QStandardPaths:' "$work/err" || true)
    wait_until 5 bash -c '! xwininfo -name "Counting till 2000" >/dev/null 2>&1'
}

expect_window() {
    local case=$1 said=$2
    [ "$shown" -eq 1 ] || fail "$case: no window (status ${status:-none}): $lines"
    [ "$took_ms" -le "$limit_ms" ] || fail "$case: the window took $took_ms ms"
    if [ -n "$said" ]; then
        [ "$(wc -l <<<"$lines")" -eq 1 ] && grep -q -F -- "$said" <<<"$lines" || fail "$case: not one clear line: $lines"
    else
        [ -z "$lines" ] || fail "$case: said $lines"
    fi
    echo "ok: $case, window after $took_ms ms"
}

start_xvfb
x_number=$((5000 + $$ % 1000))

fake_server silent "@/tmp/.X11-unix/X$x_number" x
run_program DISPLAY=":$x_number"
[ "$shown" -eq 0 ] && [ "${status:-}" = 1 ] || fail "silent X: shown $shown, status ${status:-none}"
[ "$(wc -l <<<"$lines")" -eq 1 ] && grep -q -F "no display to show its window on: :$x_number did not answer" <<<"$lines" \
    || fail "silent X: $lines"
echo "ok: silent X server, ended after $took_ms ms"

fake_server full "$work/wayland" wayland
run_program WAYLAND_DISPLAY="$work/wayland" XDG_RUNTIME_DIR="$work"
expect_window "Wayland socket with a full queue" ""

fake_server full "$work/bus" bus
run_program AT_SPI_BUS_ADDRESS="unix:path=$work/bus"
expect_window "accessibility bus with a full queue" "the accessibility bus (unix:path=$work/bus) did not answer"
run_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
expect_window "session bus with a full queue" "the session bus did not answer"

command="unixexec:path=/usr/bin/touch,argv1=${work//\//%2f}%2fran"
run_program AT_SPI_BUS_ADDRESS="$command"
expect_window "accessibility bus address running a command" "the accessibility bus address $command is no unix socket"
[ ! -e "$work/ran" ] || fail "the command ran"

# Alone on the display, as under xvfb-run: the server resets whenever its
# last client goes, the program's own first look included.
for start in $(seq 20); do
    run_program
    expect_window "alone on the display, start $start" "" >/dev/null
done
echo "ok: 20 starts alone on the display"
echo "PASS: start-up guards"
