#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a screen reader learns of the window through AT-SPI, under German or
# American regional settings at a frozen moment (14 April 1998, 11:17:13): a
# main window, every label's text as that locale shows it (each figure as
# one number without its groups, as a voice reads it), each caption
# linked to its figure, the headline with its figure and what it counts, the
# button named; then the About message's and the arrival message's texts,
# line for line.
# Usage: accessibility.sh PROGRAM SCREENSHOT_FOLDER LOCALE [SHOW_TEXTS]   (LOCALE de_DE or en_US)
# Without SHOW_TEXTS (the installed program's test, which has no build) the
# date is taken as the window names it, and only its place is checked.
source "$(dirname "$0")/assistive_desktop.sh"
locale=$3
show_texts=${4:-}

# The date and time as the locale writes them, by the Qt at hand (whose
# CLDR data decides the space before AM); the tests of the core hold the
# text itself. The figures are named as a voice reads them, without the
# locale's groups.
if [ -n "$show_texts" ]; then
    today=$(env LC_ALL=$locale.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=offscreen "$show_texts" | sed -n 's/^today=//p')
    [ -n "$today" ] || fail "show_texts wrote no date for $locale"
fi
button_role=$(push_button_role)

# The locale's formats with the texts in English (LANGUAGE=en); translated_window.sh reads the translations.
start_frozen_program "1998-04-14 11:17:13" LC_ALL=$locale.UTF-8 LANGUAGE=en QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
id=$(wait_for_window "Counting till 2000")
# Prints the window titled "$1" and its children as read_window.py reads them.
read_window() {
    /usr/bin/python3 "$here/read_window.py" "$(scaled_seconds 10)" "$1" || fail "AT-SPI: $(cat "$work/err")"
}

# The text of the message titled "$1", as a screen reader reads it; a label
# made from rich text would read its lines run together.
message_text() {
    read_window "$1" | awk -F '\t' '$1 == "label" && $2 != "" { print $2 }'
}

seen=$(read_window "Counting till 2000")
[ -n "${today:-}" ] || today=$(awk -F '\t' '$1 == "label" && $4 == "Today:" { print $2; exit }' <<<"$seen")
[ -n "$today" ] || fail "no date labelled by its caption: $seen"

# role, name, description, labelled by, label for: the window, then its children
tab=$'\t'
expected=$(sed "s#TODAY#$today#; s#BUTTON#$button_role#; s/|/$tab/g" <<'TABLE'
frame|Counting till 2000|||
label|Today:|||TODAY
label|TODAY||Today:|
label|54132167 seconds till 2000|||
label|Seconds:|||54132167
label|54132167||Seconds:|
label|Minutes:|||902203
label|902203||Minutes:|
label|Hours:|||15037
label|15037||Hours:|
label|Days:|||627
label|627||Days:|
label|Months:|||21
label|21||Months:|
BUTTON|About Orlavo Counter|||
TABLE
)
[ "$seen" = "$expected" ] || fail "the window through AT-SPI differs:$(diff <(echo "$expected") <(echo "$seen") || true)"
screenshot accessibility-$locale

press_in "$id" Return
about=$(wait_for_window "About Orlavo Counter" 3)
text=$(message_text "About Orlavo Counter")
[ "$text" = 'Orlavo Counter\r\nIdrisel, Pellmoor, Netherlands\r\norlavo@pellmoor.example' ] \
    || fail "the About message reads: $text"
press_in "$about" Return
wait_until 2 no_window_named "About Orlavo Counter" || fail "About message still open"
press_in "$id" alt+F4
expect_exit 2 0

start_frozen_program "2001-01-01 00:00:00" LC_ALL=$locale.UTF-8 LANGUAGE=en QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
arrival=$(wait_for_window "Orlavo")
text=$(message_text "Orlavo")
[ "$text" = "Orlavo has arrived.\\r\\nThe year of Aquarius.\\r\\nComputers aren't that fond of water.\\r\\n\
Experiencing beserk PC problems?\\r\\nPellmoor NL\\r\\norlavo@pellmoor.example" ] || fail "the arrival message reads: $text"
press_in "$arrival" Return
expect_exit 2 0
echo "PASS: accessibility"
