#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A screen reader is on, but a part of the accessibility bus has stopped: it
# takes connections and never answers. The program still shows its window at
# once, says in one line that screen readers cannot follow it this time, and
# the arrival comes on time.
#   launcher: org.a11y.Bus on the session bus, which says where the bus is
#   bus:      the accessibility bus's own daemon
# Usage: silent_accessibility_bus.sh PROGRAM launcher|bus
set -euo pipefail
here=$(dirname "$0")
source "$here/desktop.sh"
on_a_session_bus_of_its_own "$@"
PROGRAM=$1
silent=$2
SCREENSHOTS=/dev/null

start_desktop
use_private_user_folders
# The bus as a session starts it on demand, with a screen reader on, as Orca
# turns it on.
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress) \
    || fail "no accessibility bus started"
address=$(sed 's/^ *//' <<<"$address")
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null \
    || fail "the screen reader could not be turned on"
# This session's own, among any others on the machine.
launcher=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '{print $2}') \
    || fail "no process owns org.a11y.Bus"
bus=$(pgrep -P "$launcher" -f accessibility.conf) || fail "no accessibility bus daemon under $launcher"
case "$silent" in
launcher) stopped=$launcher ;;
bus) stopped=$bus ;;
*) fail "launcher or bus, not $silent" ;;
esac
kill -STOP "$stopped"
# Going on, it can end with the session.
trap 'kill -CONT "$stopped" 2>/dev/null; end_session' EXIT

# Three seconds before the target: the window first, then the arrival on
# the second.
started=$(date +%s%N)
start_program "1999-12-31 23:59:57" LC_ALL=en_US.UTF-8
wait_for_window "Counting till 2000" 3 >/dev/null
shown_ms=$((($(date +%s%N) - started) / 1000000))
arrival=$(wait_for_window "Orlavo" 10)
arrived_ms=$((($(date +%s%N) - started) / 1000000))
echo "window after $shown_ms ms, arrival after $arrived_ms ms"
late_bound_ms=$(awk -v k="$time_scale" 'BEGIN { print int(4000 * k) }')
[ "$arrived_ms" -le "$late_bound_ms" ] || fail "the arrival came $arrived_ms ms after the start, due at 3000 ms"

[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on stderr: $(cat "$work/err")"
case "$silent" in
launcher) what="org.a11y.Bus on the session bus" ;;
bus) what="the accessibility bus ($address)" ;;
esac
grep -q -F "orlavo-counter: $what did not answer within" "$work/err" || fail "unclear message: $(cat "$work/err")"
press_in "$arrival" Return
expect_exit 2 0
echo "PASS: a silent accessibility $silent"
