#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# On native Wayland (GNOME's mutter, headless) the arrival message asks the
# compositor for the focus the way a compositor that prevents focus
# stealing grants it: with an activation token asked for on behalf of the
# counting window while that window is still shown, or, started after the
# target, with the token its launcher gave it. Read from the program's
# Wayland protocol log (WAYLAND_DEBUG), as the compositor receives it; its
# objects are written wl_surface@27 before Wayland 1.23, wl_surface#27 since.
# Usage: wayland_activation.sh PROGRAM
set -euo pipefail
PROGRAM=$1
SCREENSHOTS=
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
desktop=wayland-native

begin_session
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=orlavo-activation
unset DISPLAY
run_in_background dbus-run-session -- mutter --wayland --headless --no-x11 --virtual-monitor 800x600 \
    --wayland-display="$WAYLAND_DISPLAY" >/dev/null 2>"$work/desktop.err"
wait_until 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "mutter did not start: $(cat "$work/desktop.err")"

# The requests the program sent, from its protocol log.
sent() {
    grep -o -- "-> $1" "$work/err" || true
}

activated() {
    grep -q -- '-> xdg_activation_v1[@#][0-9]*\.activate(' "$work/err"
}

end_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
}

# Counting when the moment comes: the token is asked for on the counting
# window's surface before that surface goes, and the message's surface is
# activated with it.
start_program "1999-12-31 23:59:57" LC_ALL=en_US.UTF-8 QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
wait_until 10 activated || fail "the arrival message was not activated: $(grep -i activation "$work/err" | head)"
# The first token answered is the one asked for on the counting window's
# behalf; Qt 6.8's own activation of the message, with a token of its own
# asking, may come before the program's.
first_token_activated() {
    local first
    first=$(grep -o 'xdg_activation_token_v1[@#][0-9]*\.done("[^"]*")' "$work/err" | head -n1 | sed 's/.*done("\(.*\)")/\1/')
    [ -n "$first" ] && [ -n "$(sent "xdg_activation_v1[@#][0-9]*\\.activate(\"$first\", wl_surface[@#][0-9]*)")" ]
}
wait_until 5 first_token_activated || true
end_program
requested=$(sent 'xdg_activation_token_v1[@#][0-9]*\.set_surface(wl_surface[@#][0-9]*)' | grep -o 'wl_surface[@#][0-9]*' | head -n1)
[ -n "$requested" ] || fail "no token was asked for on a window's behalf"
token=$(grep -o 'xdg_activation_token_v1[@#][0-9]*\.done("[^"]*")' "$work/err" | head -n1 | sed 's/.*done("\(.*\)")/\1/')
[ -n "$token" ] || fail "mutter gave no token"
target=$(sent "xdg_activation_v1[@#][0-9]*\\.activate(\"$token\", wl_surface[@#][0-9]*)" | grep -o 'wl_surface[@#][0-9]*' | head -n1)
[ -n "$target" ] || fail "the message was not activated with the token mutter gave: $(sent 'xdg_activation_v1[@#][0-9]*\.activate(.*)')"
asked_at=$(grep -n -- "-> xdg_activation_token_v1[@#][0-9]*\\.set_surface($requested)" "$work/err" | head -n1 | cut -d: -f1)
# Object ids are reused once the compositor has let one go, so the
# activated surface is told from the counting window's by when it was made:
# after the token was asked for.
activated_at=$(grep -n -- "-> xdg_activation_v1[@#][0-9]*\\.activate(\"$token\", $target)" "$work/err" | head -n1 | cut -d: -f1)
made_at=$(head -n "$activated_at" "$work/err" | grep -n -- "create_surface(new id $target)" | tail -n1 | cut -d: -f1)
[ -n "$made_at" ] && [ "$made_at" -gt "$asked_at" ] || fail "the token's own window was activated, not the message"
# The activation follows the commit of the message's first picture, which
# puts its surface on the screen: wlroots' compositors (sway) drop an
# activation for a surface that is not.
shown=$(sed -n "${made_at},${activated_at}p" "$work/err" | grep -o -- "-> $target\\.\\(attach(wl_buffer[@#]\\|commit()\\)" \
    | sed -n '/attach/,$p' | grep -c 'commit()' || true)
[ "$shown" -gt 0 ] || fail "the message was activated before its first picture was committed"
gone_at=$(grep -n -- "-> $requested\\.destroy()" "$work/err" | head -n1 | cut -d: -f1)
[ -z "$gone_at" ] || [ "$asked_at" -lt "$gone_at" ] || fail "the token was asked for after the counting window went"

# Started after the target: the window never shows, and the launcher's token
# activates the message.
start_program "2001-01-01 00:00:00" LC_ALL=en_US.UTF-8 QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    XDG_ACTIVATION_TOKEN=launcher-token-1
wait_until 10 activated || fail "the late arrival message was not activated: $(grep -i activation "$work/err" | head)"
# Qt 6.8 also activates the message itself, with a token of its own asking,
# which may come first.
activated_with_launcher_token() {
    [ -n "$(sent 'xdg_activation_v1[@#][0-9]*\.activate("launcher-token-1", wl_surface[@#][0-9]*)')" ]
}
wait_until 5 activated_with_launcher_token \
    || fail "the launcher's token was not used: $(sent 'xdg_activation_v1[@#][0-9]*\.activate(.*)')"
end_program
echo "PASS: activation on native Wayland"
