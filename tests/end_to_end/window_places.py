#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks where the counting window's children stand, as a screen reader
learns it through AT-SPI (relative to the window): the "?" button at the
lower right, or at the lower left in a window mirrored for a language read
right to left, and each caption before its figure in the reading direction.
Prints what is out of place and exits 1; exits 0 when all stands right.
Usage: window_places.py TITLE ltr|rtl"""
import sys
import time

import pyatspi

# The button's place in pixels, left, top, width, height.
BUTTON = {"ltr": (273, 119, 29, 32), "rtl": (2, 119, 29, 32)}


def find_window(title):
    for _ in range(50):
        for application in pyatspi.Registry.getDesktop(0):
            for window in application or []:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.1)
    return None


def screen_place(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (extents.x, extents.y, extents.width, extents.height)


def place_in(window):
    """Places relative to the window's client area, from screen places: Qt
    6.4 adds the window's own position to the sizes in window coordinates."""
    left, top, _, _ = screen_place(window)
    def place(accessible):
        x, y, width, height = screen_place(accessible)
        return (x - left, y - top, width, height)
    return place


def main():
    title, direction = sys.argv[1:3]
    window = find_window(title)
    if window is None:
        print("no window named " + title + " on the accessibility bus")
        return 1
    place = place_in(window)
    faults = []
    captions = 0
    for child in window:
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and place(child) != BUTTON[direction]:
            faults.append("the button at %s, not %s" % (place(child), BUTTON[direction]))
        for relation in child.getRelationSet():
            if relation.getRelationType() != pyatspi.RELATION_LABEL_FOR:
                continue
            captions += 1
            x, _, width, _ = place(child)
            figure_x, _, figure_width, _ = place(relation.getTarget(0))
            before = x + width <= figure_x if direction == "ltr" else x >= figure_x + figure_width
            if not before:
                faults.append("the caption %s from x %d to %d, its figure from %d to %d"
                              % (child.name, x, x + width, figure_x, figure_x + figure_width))
    if captions != 6:
        faults.append("%d captions label a figure, not 6" % captions)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
