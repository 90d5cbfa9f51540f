// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_bus_guard.h"
#include "display_guard.h"
#include "fmain.h"
#include "fonts.h"
#include "platform_choice.h"
#include "program_end.h"
#include "program_identity.h"
#include "screen_reader_bridge.h"
#include "session_bus.h"
#include "translators.h"
#include "wayland_activation.h"
#include "window_layout.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    // The window is small and changes once a second: its pixels cost less to
    // send over the X connection than to hand over in shared memory, whose
    // completion events would wake the program twice more every second.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // Every look at the desktop before Qt's own is bounded in time; what Qt
    // would hang on is kept from it. The environment changes here, before
    // Qt's threads read it.
    PlatformChoice platform = ChoosePlatform();
    if (platform.noDisplayLeft) {
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(SilentDisplaysLine("orlavo-counter", platform.silentDisplays, DisplayAnswerWait)));
        return 1;
    }
    KeepLauncherActivationToken();
    const BridgeKeptOff bridgeKeptOff = GuardAccessibilityBus(platform.xAccessibilityBus);
    SkipHopelessSessionBusLaunch();
    // The window's fonts are looked for while Qt starts.
    StartLookingForComicFamilies();

    std::optional<QApplication> application;
    {
        const DisplayGuard guard("orlavo-counter");
        application.emplace(argc, argv);
    }
    platform.xConnection.reset();
    SetProgramIdentity();
    // The texts in the user's language, and the window laid out in the
    // direction that language reads, before any window is built.
    const QString language = InstallTranslators(*application, UserLanguages());
    QGuiApplication::setLayoutDirection(LayoutDirectionOf(language));
    if (const QString keptOff = BridgeKeptOffLine("orlavo-counter", bridgeKeptOff); !keptOff.isEmpty())
        std::fprintf(stderr, "%s\n", qUtf8Printable(keptOff));

    // A window the screen's scale leaves unshowable would never map, and the
    // program would wait unseen; it says why and ends, as without a display.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QString unshowable
        = UnshowableWindowLine("orlavo-counter", WindowLayout::FromTwips(WindowLayout::ClientTwips),
                               screen ? screen->size() : QSize(), screen ? screen->devicePixelRatio() : 1.0);
    if (!unshowable.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(unshowable));
        return 1;
    }

    fMain window;
    if (bridgeKeptOff.bridgeComing)
        AwaitScreenReaderBridge(AccessibilityBusWait);
    window.Form_Load();
    // Started after the target, the program has already said so and ended.
    if (window.HasEnded())
        return EndProgram(window.ExitCode());
    window.ShowCentred();
    return EndProgram(application->exec());
}
