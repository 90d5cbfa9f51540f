#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The arrival on sway at scale 2, natively on Wayland. sway gives a window
# that opens on the workspace in use the keyboard by its own rule; an
# activation it takes only for a window already on the screen, and then,
# by default, only marks the window urgent.
# - The user clicked a terminal during the count: the message must come up
#   floating above it with the keyboard, and Return must end the program.
# - sway told to give the message nothing when it opens (no_focus) and to
#   focus a window that asks with a valid token (focus_on_window_activation
#   focus), the user still at the counting window: the keyboard can then
#   reach the message only through the program's activation.
# sway runs nested in an Xvfb, so that the test's clicks and keys reach it
# as a user's would; it refuses to run as root, so there it runs as nobody.
# sway's own view of the focus is read through its IPC (swaymsg).
# Exits 77 (skipped) where sway cannot start here, outside CI.
# Usage: sway_arrival.sh PROGRAM SCREENSHOT_FOLDER
set -euo pipefail
PROGRAM=$1
SCREENSHOTS=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
desktop=sway
# The message's background (the style's button face).
face=efefef

begin_nested_session
cat >"$work/sway.conf" <<'CONF'
output * mode 1600x1200 scale 2
xwayland disable
CONF
# Under root sway gets a runtime folder of its own, nobody's, and the
# clients find its socket by its full path.
sway_runtime=$XDG_RUNTIME_DIR
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    sway_runtime=$work/sway-runtime
    mkdir -m 700 "$sway_runtime"
    chown nobody: "$sway_runtime"
    chmod 711 "$work"
    chmod 644 "$work/sway.conf"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
run_in_background "${as_user[@]}" env HOME="$sway_runtime" XDG_RUNTIME_DIR="$sway_runtime" WLR_BACKENDS=x11 \
    WLR_RENDERER=pixman sway -d -c "$work/sway.conf" </dev/null >/dev/null 2>"$work/desktop.err"
sway_listens() {
    grep -q "Running compositor on wayland display" "$work/desktop.err" && ls "$sway_runtime"/sway-ipc.*.sock >/dev/null 2>&1
}
wait_until 10 sway_listens || cannot_run "sway did not start: $(grep -E 'ERROR|refusing' "$work/desktop.err" | tail -n3)"
WAYLAND_DISPLAY=$sway_runtime/$(grep -o "Running compositor on wayland display '[^']*'" "$work/desktop.err" | cut -d"'" -f2)
SWAYSOCK=$(ls "$sway_runtime"/sway-ipc.*.sock)
export WAYLAND_DISPLAY SWAYSOCK
unset DISPLAY

# The name of the window sway gives the keyboard, and whether it floats.
focused() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def find(node, floating):
    if node.get("focused"):
        print(node.get("name") or "", "floating" if floating else "tiled")
        return True
    return any(find(n, False) for n in node.get("nodes", [])) \
        or any(find(n, True) for n in node.get("floating_nodes", []))
find(json.load(sys.stdin), False)'
}

focus_is() {
    [ "$(focused)" = "$1" ]
}

# Clicks into the window named "$1", low in it, clear of where the message
# will float (sway's positions are in logical pixels, the Xvfb's in pixels).
click_in_window() {
    local point x y
    point=$(swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def find(node):
    if node.get("name") == sys.argv[1] and node.get("pid"):
        r = node["rect"]
        print(2 * (r["x"] + r["width"] // 2), 2 * (r["y"] + r["height"] - 20))
        return True
    return any(find(n) for n in node.get("nodes", []) + node.get("floating_nodes", []))
find(json.load(sys.stdin))' "$1")
    [ -n "$point" ] || fail "no window \"$1\" to click: $(swaymsg -t get_tree)"
    read -r x y <<<"$point"
    DISPLAY=$host xdotool mousemove "$x" "$y" click 1
}

source "$here/nested_desktop.sh"

# The user clicks a terminal during the count.
start_program "$(moment_before_2000 7)" LC_ALL=en_US.UTF-8
wait_until 10 focus_is "Counting till 2000 tiled" || fail "no counting window: $(focused); $(cat "$work/err")"
run_in_background weston-terminal >/dev/null 2>&1
wait_until 5 focus_is "Wayland Terminal tiled" || fail "the terminal did not open: $(focused)"
click_in_window "Counting till 2000"
wait_until 2 focus_is "Counting till 2000 tiled" || fail "a click does not reach sway's windows: $(focused)"
click_in_window "Wayland Terminal"
wait_until 2 focus_is "Wayland Terminal tiled" || fail "the click on the terminal did not take the keyboard: $(focused)"
program_has_ended && fail "the program ended during the count: $(cat "$work/err")"
wait_until 10 focus_is "Orlavo floating" || fail "the arrival message did not come up with the keyboard: $(focused)"
# The message box's face is about a quarter of a counting window's.
wait_until 2 face_shows $((608 * 308 / 4)) || fail "the arrival message is not on the screen above the terminal"
mkdir -p "$SCREENSHOTS"
cp "$work/area.png" "$SCREENSHOTS/arrival-sway-scale-2.png"
return_ends_program

# Only the program's activation can give the message the keyboard.
swaymsg 'no_focus [title="^Orlavo$"]' >/dev/null
swaymsg 'focus_on_window_activation focus' >/dev/null
start_program "$(moment_before_2000 5)" LC_ALL=en_US.UTF-8
wait_until 10 focus_is "Counting till 2000 tiled" || fail "no counting window: $(focused); $(cat "$work/err")"
click_in_window "Counting till 2000"
wait_until 2 focus_is "Counting till 2000 tiled" || fail "the click on the counting window did not take the keyboard: $(focused)"
program_has_ended && fail "the program ended during the count: $(cat "$work/err")"
wait_until 10 focus_is "Orlavo floating" \
    || fail "the arrival message's activation did not give it the keyboard: $(focused); $(grep 'xdg_activation' "$work/desktop.err")"
return_ends_program
echo "PASS: arrival on sway"
