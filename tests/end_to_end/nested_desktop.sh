# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the tests of a compositor nested in an Xvfb (weston, KWin, sway);
# sourced after desktop.sh, never run. What the user sees is the Xvfb's
# picture: the window's face (the style's button face) counted in it.
#
# Reads  host         the Xvfb's display
#        face         the face's colour, as RRGGBB
#        window_area  the counting window's client area in pixels
#        SCREENSHOTS  the folder for screenshots
#        here, work, program_pid   as desktop.sh sets them

# The compositor's picture, as the user sees it, into $work/$1.png.
take_screenshot() {
    DISPLAY=$host import -window root "$work/$1.png"
}

face_area() {
    take_screenshot area
    /usr/bin/python3 "$here/screen_picture.py" face-area "$work/area.png" "$face"
}

face_shows() {
    [ "$(face_area)" -ge "$1" ]
}

face_gone() {
    [ "$(face_area)" -le "$1" ]
}

# The headline's sharpness of a program that has come up, taken once it is
# drawn, as in-between grey pixels per glyph edge.
sharpness_of_window() {
    wait_until 10 face_shows $((window_area / 2)) || fail "no window on the screen: $(cat "$work/err")"
    take_screenshot "$1"
    /usr/bin/python3 "$here/screen_picture.py" sharpness "$work/$1.png" "$face"
}

# The program left to choose its platform must come up as sharp as one told
# to run on Wayland, both at the same standing moment. Leaves the chosen one
# running, its picture in $work/chosen.png and saved as "$1", and sets
# chosen and reference to the two sharpness figures.
expect_as_sharp_as_native() {
    start_frozen_program "1999-12-31 23:59:30" LC_ALL=en_US.UTF-8 QT_QPA_PLATFORM=wayland
    reference=$(sharpness_of_window reference)
    end_program
    start_frozen_program "1999-12-31 23:59:30" LC_ALL=en_US.UTF-8
    chosen=$(sharpness_of_window chosen)
    mkdir -p "$SCREENSHOTS"
    cp "$work/chosen.png" "$SCREENSHOTS/$1"
    awk -v c="$chosen" -v r="$reference" 'BEGIN { exit !(c <= 1.1 * r) }' \
        || fail "the headline is blurred: $chosen in-between pixels per edge, $reference natively"
}

# Ends the program and waits for its window to leave the screen (a
# terminal's title bar may show a few pixels of the face's grey).
end_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    wait_until 5 face_gone $((window_area / 100)) || fail "the window stayed on the screen"
}

# The arrival above the window the user took up last: a maximised terminal,
# opened after the counting window showed, covers it and holds the keyboard
# when the moment comes (clicked into at the Xvfb's point "$2" where the
# Xvfb's pointer reaches the compositor's clients). The message must come up
# above the terminal, its picture saved as "$1", and Return must reach it
# and end the program with status 0.
expect_arrival_above_a_terminal() {
    local screenshot=$1 click_at=${2:-} lead
    # The count starts further back where the steps to the terminal took
    # too long (a busy machine): a click after the message showed would
    # rightly cover it.
    for lead in 10 20; do
        terminal_taken_up_before_arrival "$lead" "$click_at" && break
        [ "$lead" -lt 20 ] || fail "the terminal was not up and clicked within a count of $(scaled_seconds 20) s"
    done
    # The message box is smaller than the counting window.
    wait_until 10 face_shows $((window_area / 4)) || fail "the arrival message did not come up above the terminal"
    program_has_ended && fail "the program ended before the arrival message was answered: $(cat "$work/err")"
    take_screenshot arrival
    mkdir -p "$SCREENSHOTS"
    cp "$work/arrival.png" "$SCREENSHOTS/$screenshot"
    return_ends_program
}

# Starts the program $1 s (times the time scale) before the target and the
# terminal over its window, and clicks that at "$2" if given. Tells whether
# all that was done a second before the moment came; if not, the program
# and the terminal are ended.
terminal_taken_up_before_arrival() {
    local lead=$1 click_at=$2 started terminal
    started=${EPOCHREALTIME//[.,]/}
    start_program "$(moment_before_2000 "$lead")" LC_ALL=en_US.UTF-8
    wait_until 10 face_shows $((window_area / 2)) || fail "no counting window: $(cat "$work/err")"
    run_in_background weston-terminal --maximized >/dev/null 2>&1
    terminal=$(tail -n1 "$work/process-groups")
    wait_until 5 face_gone $((window_area / 10)) || fail "the terminal did not cover the counting window"
    if [ -n "$click_at" ]; then
        local x y
        read -r x y <<<"$click_at"
        DISPLAY=$host xdotool mousemove "$x" "$y" click 1
    fi
    local taken
    taken=$(awk -v now="${EPOCHREALTIME//[.,]/}" -v started="$started" 'BEGIN { printf "%.1f", (now - started) / 1e6 }')
    echo "the terminal up and clicked $taken s into a count of $(scaled_seconds "$lead") s"
    awk -v taken="$taken" -v lead="$lead" -v k="$time_scale" 'BEGIN { exit !(taken < lead * k - 1) }' && return 0
    echo "too late: again"
    kill -- "-$terminal" 2>/dev/null || true
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    return 1
}

# Return reaches the window with the keyboard: the program ends with status
# 0 only if that is the message. On a busy machine the keyboard may follow
# the message's picture (or the compositor's word that it has the focus) a
# moment later, so Return is pressed again until then; while another window
# keeps the keyboard no press ends the program.
return_ends_program() {
    for _ in $(seq 6); do
        DISPLAY=$host xdotool key Return
        wait_until 0.5 program_has_ended && break
    done
    expect_exit 1 0
}
