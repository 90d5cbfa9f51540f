# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: LicenseRef-proprietary

# Shared by the tests of a compositor nested in an Xvfb (weston, KWin);
# sourced after desktop.sh, never run. What the user sees is the Xvfb's
# picture: the window's face (the style's button face) counted in it.
#
# Reads  host         the Xvfb's display
#        face         the face's colour, as RRGGBB
#        window_area  the counting window's client area in pixels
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

# Ends the program and waits for its window to leave the screen (a
# terminal's title bar may show a few pixels of the face's grey).
end_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    wait_until 5 face_gone $((window_area / 100)) || fail "the window stayed on the screen"
}
