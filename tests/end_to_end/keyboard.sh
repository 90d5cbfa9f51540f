#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a keyboard user sees: at each of the window's eight Tab stops, and
# round again, the screen shows where the focus is, each stop in a place of
# its own; the window without the keyboard looks as it did before it had it;
# Ctrl+Q ends the program as the close box does. Left to right (de_DE) and
# mirrored (ar_EG).
# Usage: keyboard.sh PROGRAM SCREENSHOT_FOLDER LOCALE
set -euo pipefail
here=$(dirname "$0")
PROGRAM=$1
SCREENSHOTS=$2
locale=$3
source "$here/desktop.sh"
start_desktop

# The window's pixels, as the X server has them.
picture() {
    import -window "$main" "$work/$1.png" 2>/dev/null || fail "no picture of the window"
}

# Where pictures $1 and $2 differ: the bounding box (WxH+X+Y), empty for none.
differing_box() {
    local box
    box=$(convert "$work/$1.png" "$work/$2.png" -compose difference -composite -threshold 0 -trim \
        -format '%wx%h%O' info: 2>/dev/null)
    [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = 0 ] || echo "$box"
}

start_frozen_program "1998-04-14 11:17:13" LC_ALL=$locale.UTF-8 LANGUAGE=${locale%%_*}
# A small window of another program's in the screen's corner, clear of the
# centred window, to take the keyboard from it.
run_in_background xmessage -title "another program" -geometry 120x40+0+0 "elsewhere" >/dev/null 2>&1
other=$(wait_for_window "another program")
# Found by its process, whatever its title says in the language.
program_window() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1 || true
}
has_program_window() {
    [ -n "$(program_window)" ]
}
wait_until 10 has_program_window || fail "no window: $(cat "$work/err")"
main=$(program_window)

wait_until 2 takes_focus "$other" || fail "the other window did not take the keyboard"
sleep "$(scaled_seconds 0.3)"
picture unfocused
wait_until 2 takes_focus "$main" || fail "the window did not take the keyboard"

# Each stop differs from the window without the keyboard, inside one box of its own.
boxes=()
for stop in 0 1 2 3 4 5 6 7 8; do
    wait_until 2 bash -c "import -window $main $work/stop$stop.png 2>/dev/null && \
        [ \"\$(compare -metric AE $work/unfocused.png $work/stop$stop.png null: 2>&1 || true)\" != 0 ]" \
        || fail "stop $stop looks as the window without the keyboard"
    box=$(differing_box unfocused "stop$stop")
    boxes+=("$box")
    [ "$stop" -eq 7 ] && screenshot "keyboard-$locale-focus-on-button"
    [ "$stop" -lt 8 ] && press_in "$main" Tab
done
[ "$(printf '%s\n' "${boxes[@]:0:8}" | sort -u | wc -l)" -eq 8 ] || fail "the focus showed in the same place at two stops: ${boxes[*]}"
[ "${boxes[8]}" = "${boxes[0]}" ] || fail "round again the focus showed at ${boxes[8]}, first at ${boxes[0]}"

# Without the keyboard again, pixel for pixel as before.
wait_until 2 takes_focus "$other" || fail "the other window did not take the keyboard"
wait_until 2 bash -c "import -window $main $work/unfocused-again.png 2>/dev/null && \
    [ \"\$(compare -metric AE $work/unfocused.png $work/unfocused-again.png null: 2>&1 || true)\" = 0 ]" \
    || fail "without the keyboard the window differs at $(differing_box unfocused unfocused-again)"

press_in "$main" ctrl+q
expect_exit 3 0
echo "PASS: keyboard in $locale (the focus at ${boxes[*]:0:8}; Ctrl+Q ended the program)"
