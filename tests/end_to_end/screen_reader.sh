#!/usr/bin/env bash
# What a user of the Orca screen reader hears, with Orca itself on the
# desktop: the window as it appears, Orca's own keypad Enter keys in the
# window (never taken by the program), flat review line by line, the About
# message, and later the arrival message, each in full; and no word while
# the figures tick.
# Usage: screen_reader.sh PROGRAM SCREENSHOT_FOLDER
# Exits 77 (skipped) when the user runs an Orca already, beside which
# Orca does not start.
set -euo pipefail
here=$(dirname "$0")
source "$here/desktop.sh"
on_a_session_bus_of_its_own "$@"
PROGRAM=$1
SCREENSHOTS=$2
source "$here/orca_speech.sh"

if another_orca_runs; then
    echo "SKIP: an Orca of this user runs already; Orca runs once per user"
    exit 77
fi

start_desktop
use_private_user_folders
start_orca

# The worked example's moment, standing still, so that the texts are known.
first=$(heard_count)
start_frozen_program "1998-04-14 11:17:13" LC_ALL=en_US.UTF-8
main=$(wait_for_window "Counting till 2000")
expect_heard_since "$first" "Counting till 2000 frame." "About Orlavo Counter push button."

# Keypad Enter is Orca's "where am I", Orca+keypad Enter reads the title:
# Orca answers, and the program opens nothing.
expect_heard_for_key "$main" KP_Enter "About Orlavo Counter push button."
wait_out_double_press
expect_heard_for_key "$main" Insert+KP_Enter "Counting till 2000"
sleep "$(awk -v k="$time_scale" 'BEGIN { print 0.5 * k }')"
[ "$(visible_windows_named 'About Orlavo Counter')" -eq 0 ] || fail "keypad Enter opened the About message"

# Flat review from the top of the window, line by line, then back.
expect_heard_for_key "$main" Insert+KP_Home "Today: 4/14/98 11:17:13 AM"
for line in "000,054,132,167 seconds till 2000" "Seconds: 54,132,167" "Minutes: 902,203" "Hours: 15,037" \
    "Days: 627" "About Orlavo Counter" "Months: 21"; do
    expect_heard_for_key "$main" KP_Page_Up "$line"
done
expect_heard_for_key "$main" KP_Subtract "Leaving flat review."

# Return opens the About message, read in full; dismissed, the window again.
expect_heard_for_key "$main" Return "alert About Orlavo Counter." \
    "Orlavo Counter / Idrisel, Pellmoor, Netherlands / orlavo@pellmoor.example." "OK push button."
about=$(wait_for_window "About Orlavo Counter" 3)
screenshot screen-reader-about
expect_heard_for_key "$about" Return "Counting till 2000 frame." "About Orlavo Counter push button."
close_window "$main"
expect_exit 5 0

# A few seconds before the target, ticking: not a word while the figures
# change, then the arrival message in full.
first=$(heard_count)
start_program "1999-12-31 23:59:53" LC_ALL=en_US.UTF-8
main=$(wait_for_window "Counting till 2000")
expect_heard_since "$first" "Counting till 2000 frame." "About Orlavo Counter push button."
first=$(heard_count)
arrival=$(wait_for_window "Orlavo" 10)
ticks=$(grep -c 'accessible-name for \[label | 000,000,000,00' "$orca_log" || true)
[ "$ticks" -ge 3 ] || fail "Orca saw $ticks changes of the headline before the arrival"
expect_heard_since "$first" "alert Orlavo." \
    "Orlavo has arrived. / The year of Aquarius. / Computers aren't that fond of water. / Experiencing beserk PC problems? / Pellmoor NL / orlavo@pellmoor.example." \
    "OK push button."
screenshot screen-reader-arrival
# Return ends the program on its press. Qt holds each key event until the
# screen reader has seen it, and frees none it still holds at the end: the
# release comes once the program has gone, so the leak checker sees no event
# left behind.
wait_until 2 takes_focus "$arrival" || fail "the arrival message did not take the focus"
xdotool keydown Return
expect_exit 2 0
xdotool keyup Return
echo "PASS: screen reader (Orca saw the headline change $ticks times and said nothing)"
