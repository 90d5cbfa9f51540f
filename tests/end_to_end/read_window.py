#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints what a screen reader learns of a window through AT-SPI, the counting
window unless another title is given: one line for the window and one for
each child, tab-separated: role, name, description, and the names of the
objects it is labelled by and is a label for. A carriage return or line feed
in a text is written \\r or \\n.
Usage: read_window.py [SECONDS [TITLE]]"""
import sys
import time

import pyatspi

def find_window(title, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is None:
                continue
            for window in application:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.1)
    return None


def related(accessible, relation_type):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return ",".join(names)


def one_line(text):
    return text.replace("\r", "\\r").replace("\n", "\\n")


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 10
    title = sys.argv[2] if len(sys.argv) > 2 else "Counting till 2000"
    window = find_window(title, seconds)
    if window is None:
        print("no window named " + title + " on the accessibility bus", file=sys.stderr)
        return 1
    for accessible in [window] + list(window):
        print("\t".join(one_line(field) for field in [
            accessible.getRoleName(), accessible.name, accessible.description,
            related(accessible, pyatspi.RELATION_LABELLED_BY), related(accessible, pyatspi.RELATION_LABEL_FOR),
        ]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
