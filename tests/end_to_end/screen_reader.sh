#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a user of the Orca screen reader hears, with Orca itself on the
# desktop: the count as the window appears, the date and the current figures
# on Tab and on Orca's "where am I", Orca's own keypad keys in the window
# (never taken by the program), flat review line by line, the About message;
# later, not a word while the figures tick except the answers to the user's
# keys, then, where the program was built with Qt 6.8 or later
# (ANNOUNCES_LAST_SECONDS=1), the last ten seconds, and the arrival message
# once, in full. Only what speech-dispatcher was given counts as heard.
# Usage: screen_reader.sh PROGRAM SCREENSHOT_FOLDER
# Exits 77 (skipped) where no process namespace can be made for Orca, which
# would meet the user's other Orcas; under CI=true that is a failure.
source "$(dirname "$0")/assistive_desktop.sh"
source "$here/orca_speech.sh"

if [ ${#private_orca[@]} -eq 0 ]; then
    [ "${CI:-}" = true ] && fail "no process namespace for a private Orca (unshare refused)"
    echo "SKIP: no process namespace for a private Orca (unshare refused)"
    exit 77
fi
start_orca

# The worked example's moment, standing still, so that the texts are known.
# The headline has the focus: the count is said as the window appears.
first=$(heard_count)
start_frozen_program "1998-04-14 11:17:13" LC_ALL=en_US.UTF-8 LANGUAGE=en
main=$(wait_for_window "Counting till 2000")
expect_heard_since "$first" "Counting till 2000" "54132167 seconds till 2000"

# Keypad Enter is Orca's "where am I", Orca+keypad Enter reads the title:
# Orca answers, and the program opens nothing.
expect_heard_for_key "$main" KP_Enter "54132167 seconds till 2000"
wait_out_double_press
expect_heard_for_key "$main" Insert+KP_Enter "Counting till 2000"
sleep "$(scaled_seconds 0.5)"
[ "$(visible_windows_named 'About Orlavo Counter')" -eq 0 ] || fail "keypad Enter opened the About message"

# Tab goes through the date and the figure lines, each said with its
# caption, to the button.
for line in "Today: 4/14/98 11:17:13 AM" "Seconds: 54132167" "Minutes: 902203" "Hours: 15037" "Days: 627" \
    "Months: 21" "About Orlavo Counter button" "54132167 seconds till 2000"; do
    expect_heard_for_key "$main" Tab "$line"
done

# Flat review from the top of the window, line by line, then back.
expect_heard_for_key "$main" Insert+KP_Home "Today: 4/14/98 11:17:13 AM"
for line in "54132167 seconds till 2000" "Seconds: 54132167" "Minutes: 902203" "Hours: 15037" \
    "Days: 627" "About Orlavo Counter" "Months: 21"; do
    expect_heard_for_key "$main" KP_Page_Up "$line"
done
expect_heard_for_key "$main" KP_Subtract "Leaving flat review"

# Return opens the About message, read in full; dismissed, the window again.
expect_heard_for_key "$main" Return "alert About Orlavo Counter" \
    "Orlavo Counter / Idrisel, Pellmoor, Netherlands / orlavo@pellmoor.example" "OK button"
about=$(wait_for_window "About Orlavo Counter" 3)
screenshot screen-reader-about
# Qt holds each key for the screen reader, and where Orca is slow to answer
# (a busy machine) it frees no key whose window has gone: the release comes
# once the message has.
first=$(heard_count)
wait_until 2 takes_focus "$about" || fail "the About message did not take the focus"
xdotool keydown Return
wait_until 3 no_window_named "About Orlavo Counter" || fail "Return did not close the About message"
xdotool keyup Return
expect_heard_since "$first" "Counting till 2000" "54132167 seconds till 2000"
close_window "$main"
expect_exit 5 0
forget_ended_program

# The program in German, as a German session has it: the title, the
# headline's words and the captions reach Orca in German.
german() {
    /usr/bin/python3 "$here/translated.py" "$here/../../translations/orlavo-counter_de.ts" "$@"
}
title=$(german fMain "Counting till 2000") && headline=$(german fMain "%1 seconds till 2000" 1) \
    && today_caption=$(german fMain "Today:") && seconds_caption=$(german fMain "Seconds:") \
    || fail "the German translation is unfinished"
[ "$title" != "Counting till 2000" ] || fail "the German title is the English one"
first=$(heard_count)
start_frozen_program "1998-04-14 11:17:13" LC_ALL=de_DE.UTF-8 LANGUAGE=de
# xdotool matches titles byte by byte: any letter beyond ASCII matches as ".*".
main=$(wait_for_window "$(LC_ALL=C sed 's/[^ -~]\+/.*/g' <<<"$title")")
expect_heard_since "$first" "$title" "${headline//%1/54132167}"
# The date as the window shows it, in the German formats Qt writes.
first=$(heard_count)
press_in "$main" Tab
wait_until 5 heard_enough_since "$first" date || true
[[ "$(heard "$first")" == "$today_caption "*"11:17:13"* ]] || fail "Orca said for the date: $(heard "$first")"
expect_heard_for_key "$main" Tab "$seconds_caption 54132167"
close_window "$main"
expect_exit 5 0
forget_ended_program

# Ticking towards the target: the count as the window appears, then "where
# am I" at two later seconds gives the figure of that second each time,
# not a copy, and so does Tab to the seconds line; not a word between; then
# the arrival message once.
# The clock runs at its real pace: the count leaves room for the five
# seconds of scaled waits below before the last ten, also under the sanitizers.
to_go=$(awk -v k="$time_scale" 'BEGIN { print int(15 + 5 * k + 0.5) }')
first=$(heard_count)
log_lines=$(wc -l <"$orca_log")
started=$(date +%s.%N)
start_program "$(date -d "@$(($(date -d '2000-01-01 00:00:00' +%s) - to_go))" '+%Y-%m-%d %H:%M:%S')" \
    LC_ALL=en_US.UTF-8 LANGUAGE=en
main=$(wait_for_window "Counting till 2000")
wait_until 5 heard_enough_since "$first" frame count || true
[ "$(heard "$first" | head -n1)" = "Counting till 2000" ] || fail "Orca said first: $(heard "$first")"
heard_at_appearance=$(heard "$first" | sed -n 2p)
count_heard_is_current "$heard_at_appearance" "$started"
first=$((first + 2))
figures=("$heard_at_appearance")
for _ in 1 2; do
    sleep "$(scaled_seconds 2)"
    [ -z "$(heard "$first")" ] || fail "Orca spoke unasked while the figures ticked: $(heard "$first")"
    press_in "$main" KP_Enter
    wait_until 5 heard_enough_since "$first" answer || true
    count_heard_is_current "$(heard "$first")" "$started"
    figures+=("$(heard "$first")")
    first=$((first + 1))
done
[ "${figures[0]}" != "${figures[1]}" ] && [ "${figures[1]}" != "${figures[2]}" ] \
    || fail "Orca said the same figure at different seconds: ${figures[*]}"
# Tab to the date line, then the seconds line, where the focus stays, still
# unspoken, until the arrival.
sleep "$(scaled_seconds 1)"
press_in "$main" Tab
wait_until 5 heard_enough_since "$first" date || true
[[ "$(heard "$first")" == "Today: 12/31/99 11:59:"*" PM" ]] || fail "Orca said for the date: $(heard "$first")"
first=$((first + 1))
wait_out_double_press
press_in "$main" Tab
wait_until 5 heard_enough_since "$first" answer || true
count_heard_is_current "$(heard "$first")" "$started" "Seconds: " ""
figures+=("$(heard "$first")")
first=$((first + 1))

arrival=$(wait_for_window "Orlavo" 35)
# The window told Orca of no new name as it ticked (the message's own text
# is another label's).
names=$(tail -n +"$((log_lines + 1))" "$orca_log" | grep 'accessible-name for \[label | ' | grep -v -c 'Orlavo has arrived' || true)
[ "$names" -eq 0 ] || fail "Orca was told of $names new names of the window's labels as it ticked"
last_seconds=()
[ "${ANNOUNCES_LAST_SECONDS:-0}" = 1 ] && last_seconds=(10 9 8 7 6 5 4 3 2 1)
arrival_message="alert Orlavo
Orlavo has arrived. / The year of Aquarius. / Computers aren't that fond of water. / Experiencing beserk PC problems? / Pellmoor NL / orlavo@pellmoor.example
OK button"
[ ${#last_seconds[@]} -eq 0 ] || arrival_message="$(printf '%s\n' "${last_seconds[@]}")
$arrival_message"
wait_until 5 heard_enough_since "$first" "${last_seconds[@]}" alert message button || true
[ "$(heard "$first")" = "$arrival_message" ] || fail "Orca said before and at the arrival:
$(heard "$first")
expected:
$arrival_message"
# Said once: another second later, still only the one message.
sleep "$(scaled_seconds 1.5)"
[ "$(heard "$first")" = "$arrival_message" ] || fail "Orca said after the arrival: $(heard "$first")"
screenshot screen-reader-arrival
# Return ends the program on its press. Qt holds each key event until the
# screen reader has seen it, and frees none it still holds at the end: the
# release comes once the program has gone, so the leak checker sees no event
# left behind.
wait_until 2 takes_focus "$arrival" || fail "the arrival message did not take the focus"
xdotool keydown Return
expect_exit 2 0
xdotool keyup Return
echo "PASS: screen reader (heard ${figures[*]}, then ${last_seconds[*]:-nothing unasked} before the arrival)"
