// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform_choice.h"

#include <QByteArrayList>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include "desktop_probe.h"
#endif

bool XScreenIsEnlarged(QSize xScreen, const WaylandOutput &output)
{
    const QSize pixels = output.turned ? output.mode.transposed() : output.mode;
    return xScreen.width() < pixels.width() || xScreen.height() < pixels.height();
}

bool ChoiceNeedsProbe(const QByteArray &xDisplay, const QByteArray &waylandDisplay)
{
    return !xDisplay.isEmpty() && !waylandDisplay.isEmpty();
}

bool ChoiceNeedsXScreen(const WaylandOutput &output)
{
    return output.scale > 1;
}

QByteArray PreferredPlatforms(const DesktopFacts &facts)
{
    // Qt tries the platforms of a ';' list in turn until one connects.
    QByteArrayList platforms;
    if (!facts.xDisplay.isEmpty())
        platforms.append("xcb");
    if (!facts.waylandDisplay.isEmpty()) {
        const bool enlarged = facts.xScreen && facts.waylandOutput && ChoiceNeedsXScreen(*facts.waylandOutput)
            && XScreenIsEnlarged(*facts.xScreen, *facts.waylandOutput);
        platforms.insert(enlarged ? 0 : platforms.size(), "wayland");
    }
    return platforms.join(';');
}

void ChoosePlatform()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    DesktopFacts facts{qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), {}, {}};
    if (ChoiceNeedsProbe(facts.xDisplay, facts.waylandDisplay)) {
        facts.waylandOutput = ProbeWaylandOutput();
        if (facts.waylandOutput && ChoiceNeedsXScreen(*facts.waylandOutput))
            facts.xScreen = ProbeXScreen();
    }
    const QByteArray platforms = PreferredPlatforms(facts);
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms);
#endif
}
