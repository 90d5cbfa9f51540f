#!/usr/bin/env bash
# What a screen reader learns of the window through AT-SPI, under German
# regional settings at a frozen moment: a main window, every label's text as
# German shows it, each caption linked to its figure, the headline with its
# figure and what it counts, the button named.
# Usage: accessibility.sh PROGRAM SCREENSHOT_FOLDER
set -euo pipefail
here=$(dirname "$0")
source "$here/desktop.sh"
on_a_session_bus_of_its_own "$@"
PROGRAM=$1
SCREENSHOTS=$2

start_desktop
use_private_user_folders
start_frozen_program "1998-04-14 11:17:13" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=de_DE.UTF-8
id=$(wait_for_window "Counting till 2000")
seen=$(/usr/bin/python3 "$here/read_window.py" $((10 * time_scale))) || fail "AT-SPI: $seen $(cat "$work/err")"

# role, name, description, labelled by, label for: the window, then its children
tab=$'\t'
expected=$(sed "s/|/$tab/g" <<'TABLE'
frame|Counting till 2000|||
label|Today:|||14.04.98 11:17:13
label|14.04.98 11:17:13||Today:|
label|000.054.132.167 seconds till 2000|||
label|Seconds:|||54.132.167
label|54.132.167||Seconds:|
label|Minutes:|||902.203
label|902.203||Minutes:|
label|Hours:|||15.037
label|15.037||Hours:|
label|Days:|||627
label|627||Days:|
label|Months:|||21
label|21||Months:|
push button|About Orlavo Counter|||
TABLE
)
[ "$seen" = "$expected" ] || fail "the window through AT-SPI differs:$(diff <(echo "$expected") <(echo "$seen") || true)"
screenshot accessibility-de_DE
press_in "$id" alt+F4
expect_exit 2 0
echo "PASS: accessibility"
