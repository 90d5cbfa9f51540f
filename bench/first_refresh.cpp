// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The first countdown refresh of a process, where the locale's calendar
// makes its ICU formatter: prints its milliseconds for the locale named on
// the command line ("th_TH"), then those of the second refresh.
#include "countdown_refresh.h"
#include "null_window.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace Countdown;

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: first-refresh LOCALE\n");
        return 2;
    }
    const QLocale locale(QString::fromLocal8Bit(argv[1]));
    QDateTime now({1998, 4, 14}, {11, 17, 13});
    const Clock clock = [&now] { return now; };
    NullWindow window;
    QElapsedTimer timer;
    timer.start();
    RefreshWindow(window, clock, RegionalSettings::FromLocale(locale));
    const qint64 first = timer.nsecsElapsed();
    now = now.addSecs(1);
    timer.restart();
    RefreshWindow(window, clock, RegionalSettings::FromLocale(locale));
    std::printf("%.3f %.3f\n", double(first) / 1e6, double(timer.nsecsElapsed()) / 1e6);
    return 0;
}
