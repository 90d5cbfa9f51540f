// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform_choice.h"

#include <QByteArrayList>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include "desktop_probe.h"
#endif

// Settles which Qt platforms to try, and in what order, from the environment and a probe of each
// display named. ChoosePlatform collects the answers in DesktopFacts, PreferredPlatforms turns
// them into a list, and the two small predicates decide whether Wayland goes ahead of X. The
// result goes into QT_QPA_PLATFORM, so it must be called before the application is made.
bool XScreenIsEnlarged(QSize xScreen, const WaylandOutput &output)
{
    // A 1920x1080 mode turned by 90 degrees covers 1080x1920; unswapped, an X screen of 1080x1920
    // would wrongly count as enlarged.
    const QSize pixels = output.turned ? output.mode.transposed() : output.mode;
    return xScreen.width() < pixels.width() || xScreen.height() < pixels.height();
}

bool ChoiceNeedsXScreen(const WaylandOutput &output)
{
    return output.scale > 1;
}

QByteArray PreferredPlatforms(const DesktopFacts &facts)
{
    // Qt tries the platforms of a ';' list in turn until one connects.
    QByteArrayList platforms;
    // A display that refused stays listed, since Qt moves on from it at once; a silent one would
    // hang Qt.
    if (!facts.xDisplay.isEmpty() && facts.xAnswer != DisplayAnswer::Silent)
        platforms.append("xcb");
    if (!facts.waylandDisplay.isEmpty() && facts.waylandAnswer != DisplayAnswer::Silent) {
        // At scale 2, a 3840x2160 output with a 1920x1080 X screen gives "wayland;xcb"; with a
        // 3840x2160 X screen it gives "xcb;wayland". Without both measurements X stays first.
        const bool enlarged = facts.xScreen && facts.waylandOutput && ChoiceNeedsXScreen(*facts.waylandOutput)
            && XScreenIsEnlarged(*facts.xScreen, *facts.waylandOutput);
        platforms.insert(enlarged ? 0 : platforms.size(), "wayland");
    }
    return platforms.join(';');
}

PlatformChoice ChoosePlatform(std::chrono::milliseconds wait)
{
    PlatformChoice choice;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QByteArray userPlatforms = qgetenv("QT_QPA_PLATFORM");
    DesktopFacts facts{qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), {}, {}, {}, {}};
    // The user's choice stands; X is still asked where the accessibility
    // bus is, when Qt is to use it.
    if (!userPlatforms.isEmpty()) {
        if (userPlatforms.startsWith("xcb") && !facts.xDisplay.isEmpty()) {
            XProbe x = ProbeX(std::chrono::steady_clock::now() + wait);
            choice.xAccessibilityBus = x.accessibilityBus;
            choice.xConnection = std::move(x.connection);
        }
        return choice;
    }
    if (!facts.waylandDisplay.isEmpty()) {
        // Each probe gets its own deadline, so two silent displays can take about twice `wait`.
        const WaylandProbe wayland = ProbeWayland(std::chrono::steady_clock::now() + wait);
        facts.waylandAnswer = wayland.answer;
        facts.waylandOutput = wayland.output;
    }
    XProbe x;
    if (!facts.xDisplay.isEmpty()) {
        x = ProbeX(std::chrono::steady_clock::now() + wait);
        facts.xAnswer = x.answer;
        facts.xScreen = x.screen;
    }
    if (facts.xAnswer == DisplayAnswer::Silent)
        choice.silentDisplays.append(facts.xDisplay);
    if (facts.waylandAnswer == DisplayAnswer::Silent)
        choice.silentDisplays.append(facts.waylandDisplay);
    const QByteArray platforms = PreferredPlatforms(facts);
    // An empty list alone is not enough: with no display named it is empty too, and Qt's own
    // choice stands.
    choice.noDisplayLeft = platforms.isEmpty() && !choice.silentDisplays.isEmpty();
    // With Wayland first, neither the bus address nor the connection is handed on.
    if (platforms.startsWith("xcb")) {
        choice.xAccessibilityBus = x.accessibilityBus;
        choice.xConnection = std::move(x.connection);
    }
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms);
#else
    Q_UNUSED(wait);
#endif
    return choice;
}
