// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: scales a square picture up by a whole number without
// smoothing, so that the larger icons keep the picture's own pixels and colours.
// Usage: scale_picture SOURCE SIZE TARGET.png

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_picture SOURCE SIZE TARGET.png\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    bool sizeIsNumber = false;
    const int size = QByteArray(argv[2]).toInt(&sizeIsNumber);
    if (source.isNull() || source.width() != source.height()) {
        std::fprintf(stderr, "scale_picture: %s is not a square picture\n", argv[1]);
        return 1;
    }
    if (!sizeIsNumber || size < source.width() || size % source.width() != 0) {
        std::fprintf(stderr, "scale_picture: %s is not a whole multiple of %d\n", argv[2], source.width());
        return 1;
    }
    const QImage scaled = source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "scale_picture: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
