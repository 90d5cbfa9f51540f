#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on Plasma's compositor, KWin, with XWayland, at scale SCALE
# and with either of Plasma's two settings for X programs:
#   enlarging         the default: KWin enlarges X windows, whose XWayland
#                     screen has the output's size divided by the scale; the
#                     program must choose native Wayland and come up as
#                     sharp as a program told to use it;
#   scaling-itself    "Legacy X11 applications: Apply scaling themselves":
#                     the XWayland screen has the output's pixels and X
#                     programs are told the scale as Xft.dpi; the program
#                     must stay on X, sharp, and centre its window.
# Either way the arrival message must come up above the window the user
# clicked last, with the keyboard, and end the program on Return; on native
# Wayland KWin must also grant the token the counting window asked for.
# KWin runs nested in an Xvfb of 1600 x 1200, whose screenshot is KWin's
# picture and whose pointer and keys reach KWin's clients as a user's would.
# Usage: kwin_wayland.sh PROGRAM SCREENSHOT_FOLDER SCALE enlarging|scaling-itself
set -euo pipefail
PROGRAM=$1
SCREENSHOTS=$2
scale=$3
x_programs=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
desktop=kwin
face=efefef

kwin=$(command -v kwin_wayland) || cannot_run "no kwin_wayland"
# KWin takes an X display number whose server keeps no lock file (Xvfb
# -displayfd) for free: it removes that server's socket file, and the
# machine's other X servers stop answering new clients. So KWin and the
# test's own Xvfb run with X sockets apart: a network namespace of their own
# for the abstract sockets, and a folder of their own for the socket files.
if [ -z "${ORLAVO_X_SOCKETS_APART:-}" ]; then
    apart=(unshare --net --mount)
    [ "$(id -u)" -eq 0 ] || apart=(unshare --map-root-user --net --mount)
    "${apart[@]}" true 2>/dev/null || cannot_run "no namespace to keep KWin's X sockets apart (unshare refused)"
    exec env ORLAVO_X_SOCKETS_APART=1 "${apart[@]}" \
        sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec bash "$0" "$@"' "$0" "$@"
fi
begin_nested_session
# A container that refuses file capabilities refuses to run kwin_wayland
# (it carries cap_sys_resource); a plain copy runs the same code.
cp "$kwin" "$work/kwin_wayland"
# KWin's settings, and what it writes, in folders of the test's own.
mkdir -p "$work/config" "$work/data" "$work/cache"
# KWin 6 keeps each output's scale in a file of its own, and chooses 1 for
# a nested output it has not seen; KWin 5 takes --scale and reads no such file.
printf '[{"name":"outputs","data":[{"connectorName":"X11-0","mode":{"width":1600,"height":1200,"refreshRate":60000},"scale":%s}]},
{"name":"setups","data":[{"lidClosed":false,"outputs":[{"enabled":true,"outputIndex":0,"position":{"x":0,"y":0},"priority":0}]}]}]\n' \
    "$scale" >"$work/config/kwinoutputconfig.json"
# Plasma 5 enlarges X programs unless its kwinrc gives them a scale;
# Plasma 6 has them scale themselves unless kdeglobals says otherwise.
if [ "$x_programs" = enlarging ]; then
    printf '[KScreen]\nXwaylandClientsScale=false\n' >"$work/config/kdeglobals"
else
    printf '[Xwayland]\nScale=%s\n' "$scale" >"$work/config/kwinrc"
    printf '[KScreen]\nXwaylandClientsScale=true\n' >"$work/config/kdeglobals"
fi
# KWin starts this once XWayland takes clients, which tells the X display.
printf '#!/bin/sh\necho "$DISPLAY" >"%s/xwayland-display.new" && mv "%s/xwayland-display.new" "%s/xwayland-display"\n' \
    "$work" "$work" "$work" >"$work/announce"
chmod +x "$work/announce"
# The output's size in logical pixels, so that its pixels fill the Xvfb.
width=$(awk -v s="$scale" 'BEGIN { print int(1600 / s) }')
height=$(awk -v s="$scale" 'BEGIN { print int(1200 / s) }')
export WAYLAND_DISPLAY=orlavo-kwin
hold_x_server_starts
run_in_background env -u QT_QPA_PLATFORM -u QT_PLUGIN_PATH XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" dbus-run-session -- "$work/kwin_wayland" \
    --x11-display "$host" --xwayland --socket "$WAYLAND_DISPLAY" --width "$width" --height "$height" \
    --scale "$scale" "$work/announce" </dev/null >/dev/null 2>"$work/desktop.err"
# On two busy cores KWin once had not started XWayland after 20 s: more
# time, and a KWin that ended is seen at once.
kwin_group=$(tail -n1 "$work/process-groups")
xwayland_announced_or_kwin_ended() {
    test -s "$work/xwayland-display" || ! kill -0 "$kwin_group" 2>/dev/null
}
wait_until 40 xwayland_announced_or_kwin_ended || true
release_x_server_starts
test -s "$work/xwayland-display" || fail "KWin did not start XWayland ($(kill -0 "$kwin_group" 2>/dev/null \
    && echo "still running after $(scaled_seconds 40) s" || echo ended)): $(cat "$work/desktop.err")"
DISPLAY=$(cat "$work/xwayland-display")
export DISPLAY
output_width=$(awk -v w="$width" -v s="$scale" 'BEGIN { printf "%d", w * s + 0.5 }')
x_screen_is() {
    x_screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
    [ "$x_screen" = "$1" ]
}
# KWin 6 sets XWayland's screen to its scale a moment after XWayland takes clients.
if [ "$x_programs" = enlarging ]; then
    wait_until 5 x_screen_is "${width}x$height" \
        || fail "XWayland's screen is $x_screen, not the output's ${width}x$height logical pixels"
else
    wait_until 5 x_screen_is "${output_width}x1200" \
        || fail "XWayland's screen is $x_screen, not the output's ${output_width}x1200 pixels"
    # Plasma's display settings give X programs the scale along with this
    # setting, as the fonts' resolution.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
        "Xft.dpi:	$(awk -v s="$scale" 'BEGIN { print int(96 * s + 0.5) }')"
fi

# The counting window's client area is 304 x 154 logical pixels.
window_area=$(awk -v s="$scale" 'BEGIN { print int(304 * s) * int(154 * s) }')
source "$here/nested_desktop.sh"

activated() {
    grep -q -- '-> xdg_activation_v1[@#][0-9]*\.activate(' "$work/err"
}

x_windows_counting() {
    xdotool search --name '^Counting till 2000$' 2>/dev/null | wc -l
}

expect_as_sharp_as_native "window-kwin-$x_programs-scale-$scale.png"
if [ "$x_programs" = enlarging ]; then
    [ "$(x_windows_counting)" -eq 0 ] || fail "the window is an X window: the program chose XWayland"
else
    [ "$(x_windows_counting)" -eq 1 ] || fail "the window is no X window: the program left XWayland"
    # Placed by the program itself: the window's middle is the screen's.
    read -r left top right bottom _ <<<"$(/usr/bin/python3 "$here/screen_picture.py" face-box "$work/chosen.png" "$face")"
    awk -v x=$((left + right)) -v y=$((top + bottom)) -v w="$output_width" \
        'BEGIN { exit !((x - w) ^ 2 <= 64 && (y - 1200) ^ 2 <= 64) }' \
        || fail "the window is not centred: its face spans $left,$top to $right,$bottom on ${output_width}x1200"
    # Told the scale as Xft.dpi, the window still offers its icon once at
    # each of its own sizes.
    icon=$(/usr/bin/python3 "$here/pictures_shown.py" icons \
        "$(xdotool search --name '^Counting till 2000$' | head -n1)") || fail "window icon: $icon"
fi
end_program
echo "sharpness: $chosen in-between pixels per edge (natively $reference)"

# The arrival: the user clicks into the terminal, as KWin's clients get
# the Xvfb's pointer.
expect_arrival_above_a_terminal "arrival-kwin-$x_programs-scale-$scale.png" "800 1000"

if [ "$x_programs" = enlarging ]; then
    # Still in the counting window when the moment comes, the user gets
    # the message with the token KWin grants the counting window (KWin
    # grants none to a window without the focus and the user's last input).
    start_program "$(moment_before_2000 4)" LC_ALL=en_US.UTF-8 WAYLAND_DEBUG=1
    wait_until 10 activated || fail "the arrival message was not activated: $(grep -i activation "$work/err" | head)"
    token=$(grep -o 'xdg_activation_token_v1[@#][0-9]*\.done("[^"]*")' "$work/err" | head -n1 | sed 's/.*done("\(.*\)")/\1/')
    case "$token" in
    "" | not-granted*) fail "KWin granted the counting window no token: \"$token\"" ;;
    esac
    # Qt 6.8 also activates the message itself, with a token KWin refuses
    # it, which may come first.
    activated_with_token() {
        grep -q -- "-> xdg_activation_v1[@#][0-9]*\\.activate(\"$token\", wl_surface[@#][0-9]*)" "$work/err"
    }
    wait_until 5 activated_with_token \
        || fail "the message was not activated with KWin's token: $(grep -o -- '-> xdg_activation_v1[@#][0-9]*\.activate(.*)' "$work/err")"
    end_program
fi
echo "PASS: KWin, X programs $x_programs, scale $scale"
