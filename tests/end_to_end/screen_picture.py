#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a screenshot shows of the program's windows, found by their
button-face background (the colour given as RRGGBB).
  sharpness: how sharp the window's headline is: the mean count of
    in-between grey pixels per glyph edge, along every pixel row of the
    headline (the tallest band of rows with lettering in it). A sharp
    picture has about one at any scale (the edge's own antialiasing); one
    enlarged by the compositor about as many as the enlargement blurs over.
  face-area: how many pixels show the button face.
  face-box: the box the button face spans, as LEFT TOP RIGHT BOTTOM and
    the picture's WIDTH HEIGHT, for where a window stands.
Usage: screen_picture.py sharpness|face-area|face-box SCREENSHOT.png RRGGBB   (prints the figure)"""
import subprocess
import sys


def grey_rows(path):
    size = subprocess.run(["identify", "-format", "%w %h", path],
                          capture_output=True, text=True, check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return [data[row * width * 3:(row + 1) * width * 3] for row in range(height)], width


def main():
    what, path, face = sys.argv[1], sys.argv[2], bytes.fromhex(sys.argv[3])
    rows, width = grey_rows(path)
    if what == "face-area":
        print(sum(len(face_columns(row, face)) for row in rows))
        return 0
    # The window's client area: where the button face shows.
    face_rows = [y for y, row in enumerate(rows) if face_in(row, face)]
    if not face_rows:
        raise SystemExit("no window of colour #%s in %s" % (sys.argv[3], path))
    columns = [x for y in face_rows for x in face_columns(rows[y], face)]
    left, right = min(columns), max(columns)
    top, bottom = face_rows[0], face_rows[-1]
    if what == "face-box":
        print(left, top, right, bottom, width, len(rows))
        return 0
    face_grey = sum(face) / 3

    def grey(row, x):
        return sum(row[3 * x:3 * x + 3]) / 3

    ink_limit = face_grey / 3
    # Bands of rows with lettering in them; the tallest is the headline.
    bands, band = [], []
    for y in range(top, bottom + 1):
        if any(grey(rows[y], x) < ink_limit for x in range(left, right + 1)):
            band.append(y)
        elif band:
            bands.append(band)
            band = []
    if band:
        bands.append(band)
    if not bands:
        raise SystemExit("no lettering in the window")
    headline = max(bands, key=len)
    edges = between = 0
    for y in headline:
        last_kind, run = None, 0
        for x in range(left, right + 1):
            value = grey(rows[y], x)
            kind = "ink" if value < ink_limit else "face" if value >= face_grey - 8 else None
            if kind is None:
                run += 1
                continue
            if last_kind is not None and kind != last_kind:
                edges += 1
                between += run
            last_kind, run = kind, 0
    if not edges:
        raise SystemExit("no glyph edges in the headline")
    print("%.2f" % (between / edges))
    return 0


def face_in(row, face):
    return any(row[i:i + 3] == face for i in range(0, len(row), 3))


def face_columns(row, face):
    return [i // 3 for i in range(0, len(row), 3) if row[i:i + 3] == face]


if __name__ == "__main__":
    sys.exit(main())
