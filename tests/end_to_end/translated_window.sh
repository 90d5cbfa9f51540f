#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window and the About message in the language of the user's settings,
# as a screen reader reads them through AT-SPI: the title, the captions and
# the button's name in the program's translation, the About message's title,
# and its button in Qt's own translation. show_texts says, under the same
# settings, what the program's translations hold.
# Usage: translated_window.sh PROGRAM SHOW_TEXTS SCREENSHOT_FOLDER LOCALE   (de_DE, ar_EG)
set -euo pipefail
here=$(dirname "$0")
source "$here/desktop.sh"
on_a_session_bus_of_its_own "$@"
PROGRAM=$1
show_texts=$2
SCREENSHOTS=$3
locale=$4

# Qt's word on the message's button, from Qt's translation; the window's
# direction, mirrored for Arabic.
case "$locale" in
de_DE) ok="OK" direction=ltr ;;
ar_EG) ok="حسنًا" direction=rtl ;;
*) fail "no expected button text for locale $locale" ;;
esac

# The user's settings: the locale's language and formats, nothing else.
settings=(LANG=$locale.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=)
texts=$(env "${settings[@]}" QT_QPA_PLATFORM=offscreen "$show_texts") || fail "show_texts: $texts"
text_of() { awk -v name="$1" 'index($0, name "=") == 1 { print substr($0, length(name) + 2) }' <<<"$texts"; }
title=$(text_of title)
about_title=$(text_of about)
[ "$(text_of language)" = "${locale%_*}" ] || fail "the texts are not in the language of $locale: $texts"
[ "$title" != "Counting till 2000" ] || fail "the title is not translated"

# The id of the visible window titled exactly "$1", waiting up to $2 seconds.
# xdotool reads titles in the C locale, which has no letters beyond ASCII;
# wmctrl reads the window manager's UTF-8 titles.
wait_for_titled() {
    local title=$1 seconds=${2:-10} hex
    for _ in $(seq "$(scaled_polls "$seconds" 0.05)"); do
        hex=$(wmctrl -l | awk -v title="$title" '{ id = $1; $1 = $2 = $3 = ""; sub(/^ +/, "") } $0 == title { print id }')
        [ -n "$hex" ] && { echo $((hex)); return 0; }
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before \"$title\" showed: $(cat "$work/err")"
        sleep 0.05
    done
    fail "no window \"$title\" within $seconds s"
}
gone() { ! wmctrl -l | awk '{ $1 = $2 = $3 = ""; sub(/^ +/, "") } 1' | grep -qxF "$1"; }

start_desktop
use_private_user_folders
start_frozen_program "1998-04-14 11:17:13" "${settings[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
id=$(wait_for_titled "$title")
seen=$(/usr/bin/python3 "$here/read_window.py" "$(scaled_seconds 10)" "$title") || fail "AT-SPI: $(cat "$work/err")"
field() { awk -F '\t' -v role="$1" -v column="$2" '$1 == role { print $column }' <<<"$seen"; }

[ "$(field frame 2)" = "$title" ] || fail "the window is named $(field frame 2), not $title"
# The captions have a figure they are the label for; in screen order.
captions=$(awk -F '\t' '$1 == "label" && $5 != "" { print $2 }' <<<"$seen")
[ "$captions" = "$(text_of caption)" ] || fail "the captions read:$(diff <(text_of caption) <(echo "$captions") || true)"
for caption in $(text_of caption); do
    grep -qx -e "Today:" -e "Seconds:" -e "Minutes:" -e "Hours:" -e "Days:" -e "Months:" <<<"$caption" \
        && fail "the caption $caption is not translated"
done
button_role=$(push_button_role)
[ "$(field "$button_role" 2)" = "$(text_of button)" ] || fail "the button is named $(field "$button_role" 2)"
places=$(/usr/bin/python3 "$here/window_places.py" "$title" $direction) || fail "out of place ($direction): $places"
screenshot translated-$locale

press_in "$id" Return
about=$(wait_for_titled "$about_title" 3)
# Every button of the message, however deep its container holds it.
buttons=$(/usr/bin/python3 - "$about_title" <<'PYTHON'
import sys, time
import pyatspi
def walk(accessible):
    for child in accessible:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            print(child.name)
        walk(child)
for _ in range(50):
    for application in pyatspi.Registry.getDesktop(0):
        for window in application or []:
            if window is not None and window.name == sys.argv[1]:
                walk(window)
                sys.exit(0)
    time.sleep(0.1)
sys.exit("no window " + sys.argv[1])
PYTHON
) || fail "AT-SPI: no message $about_title"
[ "$buttons" = "$ok" ] || fail "the About message's button reads $buttons, not $ok"
screenshot translated-about-$locale
press_in "$about" Return
wait_until 2 gone "$about_title" || fail "About message still open"
press_in "$id" alt+F4
expect_exit 2 0
echo "PASS: translated window ($locale)"
