#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on a Wayland desktop that enlarges X programs: weston at scale
# 2 with XWayland, whose X screen has half the output's pixels each way. The
# program must choose native Wayland and come up as sharp as a program told
# to use it; the arrival message must come up above the window the user
# was using last, with the keyboard, and end the program on Return.
# weston runs nested in an Xvfb twice its size, so that the screenshot of
# that Xvfb is weston's picture and the test's keys reach weston as a
# user's would.
# Usage: scaled_wayland.sh PROGRAM SCREENSHOT_FOLDER
set -euo pipefail
PROGRAM=$1
SCREENSHOTS=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
desktop=weston
# The windows' background (the style's button face) and weston's.
face=efefef

begin_nested_session
cat >"$work/weston.ini" <<'INI'
[shell]
background-color=0xff204060
panel-position=none
locking=false
INI
export WAYLAND_DISPLAY=orlavo-weston
hold_x_server_starts
run_in_background weston --backend=x11-backend.so --width=800 --height=600 --scale=2 --use-pixman --xwayland \
    --config="$work/weston.ini" --socket="$WAYLAND_DISPLAY" --log="$work/desktop.err" </dev/null >/dev/null 2>&1
xserver_named() { grep -q 'xserver listening on display' "$work/desktop.err" 2>/dev/null; }
wait_until 10 xserver_named || fail "weston did not start XWayland: $(cat "$work/desktop.err")"
release_x_server_starts
DISPLAY=$(grep -o 'xserver listening on display :[0-9]*' "$work/desktop.err" | grep -o ':[0-9]*$')
export DISPLAY

# The counting window's client area is 608 x 308 pixels at scale 2.
window_area=$((608 * 308))
source "$here/nested_desktop.sh"

[ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = 800x600 ] \
    || fail "XWayland's screen is not the output's half: $(xdpyinfo | grep dimensions)"

expect_as_sharp_as_native "window-weston-scale-2.png"
[ "$(xdotool search --name '^Counting till 2000$' 2>/dev/null | wc -l)" -eq 0 ] \
    || fail "the window is an X window: the program chose XWayland"
end_program
echo "sharpness: $chosen in-between pixels per edge (natively $reference)"

# The arrival: weston gives the window opened last the keyboard; the
# pointer of the Xvfb does not reach weston's clients.
expect_arrival_above_a_terminal arrival-weston-scale-2.png
echo "PASS: scaled Wayland desktop"
