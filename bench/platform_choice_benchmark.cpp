// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the platform choice takes before Qt starts: the Wayland round
// trips and the X server's greeting it waits for, on the desktop of
// WAYLAND_DISPLAY and DISPLAY.
// Usage: platform-choice-benchmark RUNS   (prints the choice and the median)

#include "platform_choice.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 21;
    std::vector<double> milliseconds;
    QByteArray chosen;
    for (int run = 0; run < runs; ++run) {
        qunsetenv("QT_QPA_PLATFORM");
        QElapsedTimer timer;
        timer.start();
        ChoosePlatform();
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        chosen = qgetenv("QT_QPA_PLATFORM");
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("%s %.2f ms (median of %d; %.2f to %.2f)\n", chosen.constData(), milliseconds[milliseconds.size() / 2],
                runs, milliseconds.front(), milliseconds.back());
    return 0;
}
