#!/usr/bin/env bash
# What a screen reader learns of the window through AT-SPI, under German or
# American regional settings at a frozen moment (14 April 1998, 11:17:13):
# every label's text as that locale shows it, each caption linked to its
# figure, the headline and the button named.
# Usage: accessibility.sh PROGRAM SCREENSHOT_FOLDER [LOCALE]   (de_DE or en_US)
set -euo pipefail
# AT-SPI lives on the session bus: run on a private one.
if [ -z "${ORLAVO_OWN_SESSION_BUS:-}" ]; then
    export ORLAVO_OWN_SESSION_BUS=1
    exec dbus-run-session -- bash "$0" "$@" 2>&1
fi
PROGRAM=$1
SCREENSHOTS=$2
locale=${3:-de_DE}
here=$(dirname "$0")
source "$here/desktop.sh"

# The date and time as the locale writes them, and its digit-grouping symbol.
case "$locale" in
de_DE) today="14.04.98 11:17:13" group=. ;;
en_US) today="4/14/98 11:17:13 AM" group=, ;;
*) fail "no expected texts for locale $locale" ;;
esac

start_desktop
start_frozen_program "1998-04-14 11:17:13" LC_ALL=$locale.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
id=$(wait_for_window "Counting till 2000")
seen=$(/usr/bin/python3 "$here/read_window.py" "$(scaled_seconds 10)") || fail "AT-SPI: $seen $(cat "$work/err")"

# role, name, description, labelled by, label for
tab=$'\t'
expected=$(sed "s/,/$group/g; s#TODAY#$today#; s/|/$tab/g" <<'TABLE'
label|Today:|||TODAY
label|TODAY||Today:|
label|Seconds till 2000|000,054,132,167||
label|Seconds:|||54,132,167
label|54,132,167||Seconds:|
label|Minutes:|||902,203
label|902,203||Minutes:|
label|Hours:|||15,037
label|15,037||Hours:|
label|Days:|||627
label|627||Days:|
label|Months:|||21
label|21||Months:|
push button|About Orlavo Counter|||
TABLE
)
[ "$seen" = "$expected" ] || fail "the window through AT-SPI differs:$(diff <(echo "$expected") <(echo "$seen") || true)"
screenshot accessibility-$locale
press_in "$id" alt+F4
expect_exit 2 0
echo "PASS: accessibility"
