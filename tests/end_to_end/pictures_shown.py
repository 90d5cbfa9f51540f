#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the pictures the X server has from the program against what they
must show, read from the server, never from the program's own files:
  icons WINDOW [SIZES]  the window's icons (_NET_WM_ICON): one of each size
                     (16,32,48,64,128,256 unless given), each a round clock face
                     with a black rim, a white dial, black marks and hands
                     and a bright red second hand
  pointer KIND SIZE  the pointer now shown (XFixes): SIZE x SIZE pixels, the
                     hot spot at the top-left pixel; KIND hourglass: a navy
                     hourglass with white glass and navy sand; KIND arrow: a
                     navy arrow with a white outline, its tip at the hot spot,
                     and a small navy and white hourglass at its lower right
Prints what is wrong and exits 1; waits up to 3 s for the pointer."""
import math
import sys
import time

NAVY, WHITE, BLACK = 0xFF000080, 0xFFFFFFFF, 0xFF000000
ICON_SIZES = [16, 32, 48, 64, 128, 256]


def opaque(pixel):
    return pixel >> 24 == 0xFF


def transparent(pixel):
    return pixel >> 24 == 0


def bright_red(pixel):
    red, green, blue = (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF
    return opaque(pixel) and red >= 200 and green <= 60 and blue <= 60


class Picture:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def points(self, test, where=lambda x, y: True):
        return [(x, y) for y in range(self.height) for x in range(self.width)
                if where(x, y) and test(self.at(x, y))]


def clock_face_faults(picture):
    size = picture.width
    radius = size / 2
    centre = (size - 1) / 2
    rim = max(1.0, size / 16)
    # The larger icons are the drawn ones enlarged: their edge steps by as
    # many pixels as they were enlarged (48 from 16, the others from 32).
    step = size // 32 if size % 32 == 0 else size // 16

    def distance(x, y):
        return math.hypot(x - centre, y - centre)

    faults = []
    colours = {p for p in picture.pixels if not transparent(p)}
    if not all(p in (BLACK, WHITE) or bright_red(p) for p in colours):
        faults.append("colours other than black, white and red: " + ", ".join("#%08X" % p for p in sorted(colours)))
    outside = picture.points(lambda p: not transparent(p), lambda x, y: distance(x, y) > radius + 0.5 * step)
    holes = picture.points(transparent, lambda x, y: distance(x, y) < radius - 1.5 * step)
    if outside or holes:
        faults.append("not round: %d pixels outside the face, %d holes in it" % (len(outside), len(holes)))
    ring = picture.points(lambda p: not transparent(p), lambda x, y: distance(x, y) > radius - rim)
    if sum(picture.at(x, y) == BLACK for x, y in ring) < 0.9 * len(ring):
        faults.append("no black rim")
    dial = picture.points(lambda p: True, lambda x, y: distance(x, y) < 0.8 * radius)
    if sum(picture.at(x, y) == WHITE for x, y in dial) < 0.6 * len(dial):
        faults.append("no white dial")
    marks = picture.points(lambda p: p == BLACK, lambda x, y: radius - 3 * rim < distance(x, y) < radius - rim)
    hands = picture.points(lambda p: p == BLACK, lambda x, y: distance(x, y) < 0.3 * radius)
    if len(marks) < 4 or not hands:
        faults.append("no black marks (%d pixels) or hands (%d)" % (len(marks), len(hands)))
    red = picture.points(bright_red)
    reach = [distance(x, y) for x, y in red]
    if not red or min(reach) > 0.25 * radius or max(reach) < 0.6 * radius or max(reach) > radius - rim:
        faults.append("no red second hand from the centre across the dial")
    return faults


def rows_of(picture):
    """For each row: the first and last opaque column, or None."""
    rows = []
    for y in range(picture.height):
        xs = [x for x in range(picture.width) if opaque(picture.at(x, y))]
        rows.append((xs[0], xs[-1]) if xs else None)
    return rows


def hourglass_faults(picture, left, top, right, bottom):
    """An hourglass in the box: wide at top and bottom, a narrow waist, the
    same mirrored, white glass inside navy, navy sand in the lower bulb."""
    faults = []
    widths = []
    for y in range(top, bottom + 1):
        xs = [x for x in range(left, right + 1) if opaque(picture.at(x, y))]
        widths.append((xs[0], xs[-1]) if xs else None)
    spans = [w for w in widths if w]
    if len(spans) < 5:
        return ["no hourglass"]
    full = [b - a + 1 for a, b in spans]
    third = len(full) // 3
    waist = min(full[third:len(full) - third] or [0])
    at = full.index(waist, third)
    narrowing = all(a >= b for a, b in zip(full[:at], full[1:at + 1]))
    widening = all(a <= b for a, b in zip(full[at:], full[at + 1:]))
    if not (waist * 3 <= full[0] and waist * 3 <= full[-1] and narrowing and widening):
        faults.append("no hourglass: rows %s wide" % " ".join(map(str, full)))
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if picture.at(x, y) != picture.at(left + right - x, y):
                faults.append("the hourglass is not the same mirrored (row %d)" % y)
                return faults
    glass = picture.points(lambda p: p == WHITE, lambda x, y: left <= x <= right and top <= y <= bottom)
    if not glass:
        faults.append("no white glass")
    for x, y in glass:
        row = [picture.at(i, y) for i in range(left, right + 1)]
        if NAVY not in row[:x - left] or NAVY not in row[x - left + 1:]:
            faults.append("white glass at %d,%d outside the navy frame" % (x, y))
            break
    middle = (top + bottom) // 2
    sand = picture.points(lambda p: p == NAVY,
                          lambda x, y: middle < y < bottom and widths[y - top]
                          and widths[y - top][0] < x < widths[y - top][1])
    if not sand:
        faults.append("no navy sand in the lower bulb")
    return faults


def pointer_faults(kind, size, cursor):
    picture = Picture(cursor.width, cursor.height, cursor.cursor_image)
    if (cursor.width, cursor.height) != (size, size):
        return ["a %d x %d pointer, expected %d x %d" % (cursor.width, cursor.height, size, size)]
    faults = []
    if (cursor.xhot, cursor.yhot) != (0, 0):
        faults.append("hot spot at %d,%d, not the top-left pixel" % (cursor.xhot, cursor.yhot))
    colours = {p for p in picture.pixels if not transparent(p)}
    if colours != {NAVY, WHITE}:
        faults.append("colours " + ", ".join("#%08X" % p for p in sorted(colours)) + ", not navy and white")
    if not opaque(picture.at(0, 0)):
        faults.append("nothing at the hot spot")
    scale = size // 32
    rows = rows_of(picture)
    if kind == "hourglass":
        box = [y for y, r in enumerate(rows) if r]
        faults += hourglass_faults(picture, min(r[0] for r in rows if r), box[0],
                                   max(r[1] for r in rows if r), box[-1])
        return faults
    # The arrow: from its tip at the hot spot it widens by a pixel a row,
    # white at both sides, navy between.
    for y in range(1, 10 * scale):
        first, last = rows[y]
        if first != 0 or abs(last + 1 - (y + 1)) > scale:
            faults.append("no arrow from the hot spot: row %d is %d..%d" % (y, first, last))
            break
        if picture.at(first, y) != WHITE or picture.at(last, y) != WHITE:
            faults.append("the arrow has no white outline in row %d" % y)
            break
        if y >= 3 * scale and picture.at((first + last) // 2, y) != NAVY:
            faults.append("the arrow is not navy in row %d" % y)
            break
    # The small hourglass: opaque pixels in the lower right, apart from the arrow.
    lower_right = picture.points(opaque, lambda x, y: x >= size // 2 and y >= size // 2)
    if not lower_right:
        return faults + ["no hourglass at the lower right"]
    xs, ys = [x for x, _ in lower_right], [y for _, y in lower_right]
    faults += hourglass_faults(picture, min(xs), min(ys), max(xs), max(ys))
    return faults


def window_icons(window):
    from Xlib import X, display
    screen = display.Display()
    reply = screen.create_resource_object("window", int(window, 0)).get_full_property(
        screen.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
    if reply is None:
        raise SystemExit("the window has no _NET_WM_ICON")
    numbers = [n & 0xFFFFFFFF for n in reply.value]
    icons = {}
    while len(numbers) >= 2:
        width, height = numbers[0], numbers[1]
        icons[width, height] = Picture(width, height, numbers[2:2 + width * height])
        numbers = numbers[2 + width * height:]
    return icons


def icon_faults(window, sizes):
    # The sizes beyond a title bar's come just after the window's first picture.
    deadline = time.monotonic() + 3
    icons = window_icons(window)
    while sorted(icons) != [(s, s) for s in sizes] and time.monotonic() < deadline:
        time.sleep(0.05)
        icons = window_icons(window)
    faults = []
    if sorted(icons) != [(s, s) for s in sizes]:
        faults.append("icons of %s, expected %s" % (", ".join("%dx%d" % s for s in sorted(icons)),
                                                   ", ".join("%dx%d" % (s, s) for s in sizes)))
    for (width, height), picture in sorted(icons.items()):
        if width == height:
            faults += ["%d px icon: %s" % (width, fault) for fault in clock_face_faults(picture)]
    return faults


def current_pointer(size):
    from Xlib import display
    screen = display.Display()
    screen.xfixes_query_version()
    deadline = time.monotonic() + 3
    while True:
        cursor = screen.xfixes_get_cursor_image(screen.screen().root)
        if (cursor.width, cursor.height) == (size, size) or time.monotonic() > deadline:
            return cursor
        time.sleep(0.05)


def main():
    if sys.argv[1] == "icons":
        sizes = [int(s) for s in sys.argv[3].split(",")] if len(sys.argv) > 3 else ICON_SIZES
        faults = icon_faults(sys.argv[2], sizes)
    else:
        kind, size = sys.argv[2], int(sys.argv[3])
        faults = pointer_faults(kind, size, current_pointer(size))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
