// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_bus_guard.h"
#include "display_guard.h"
#include "platform_choice.h"
#include "screen_reader_bridge.h"
#include "session_bus.h"

#include <QAccessible>
#include <QTimer>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// Checks the decisions a program takes around its start: which platform plugin to prefer, what
// single line to print when no window can show, and whether the session and accessibility buses
// are worth waiting for. Most inputs reach the tested functions as plain arguments or through
// environment variables. Those variables belong to the whole process, so what one slot leaves set
// is seen by the slots after it. Waits are checked from both sides, against a socket that never
// answers and an elapsed timer. The two metatype declarations let table columns carry these types.
Q_DECLARE_METATYPE(std::vector<DisplayGuard::HeldMessage>)
Q_DECLARE_METATYPE(BusAnswer)

using namespace Qt::StringLiterals;

namespace {

// Qt 6.4's fatal message when no platform starts.
const QString NoPlatformFatal = u"This application failed to start because no Qt platform plugin could be initialized. "
                                u"Reinstalling the application may fix this problem.\n\n"
                                u"Available platform plugins are: minimal, offscreen, xcb, wayland.\n"_s;

// A bus whose daemon has stopped: its socket takes connections (the kernel
// queues them) but nothing ever reads or answers them.
class SilentBus {
public:
    SilentBus()
    {
        // The file name must stay "bus": the session bus test uses the folder as XDG_RUNTIME_DIR,
        // where the socket is looked for under that name.
        const QByteArray path = QFile::encodeName(m_folder.filePath(u"bus"_s));
        sockaddr_un name{};
        name.sun_family = AF_UNIX;
        // sun_path is a small fixed array; qstrncpy stays within it and ends the text with a zero
        // byte.
        qstrncpy(name.sun_path, path.constData(), sizeof name.sun_path);
        m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
        // After listen the kernel completes up to a queue's worth of connections by itself, so a
        // client's connect succeeds though nothing here calls accept. The address is set just when
        // both calls succeed.
        if (bind(m_socket, reinterpret_cast<const sockaddr *>(&name), sizeof name) == 0 && listen(m_socket, 8) == 0)
            m_address = "unix:path=" + path;
    }
    ~SilentBus() { close(m_socket); }
    SilentBus(const SilentBus &) = delete;
    SilentBus &operator=(const SilentBus &) = delete;

    QByteArray Address() const { return m_address; }

private:
    // Its destructor deletes the folder with the socket file in it. Members go after the
    // destructor's body has run, so the socket is closed first.
    QTemporaryDir m_folder;
    int m_socket = -1;
    // Stays empty when the socket could not be set up, which a test can check before relying on
    // it.
    QByteArray m_address;
};

// Whether QAccessible::setActive tells the activation observers, as Qt 6.4
// and 6.8 do without any platform; later Qts pass it to the platform's
// accessibility, which a test without a display has none of.
bool ActivationCanBeFeigned()
{
    // The answer comes from trying it: the observer notes whether it was called by the time
    // setActive returns.
    struct Observer : QAccessible::ActivationObserver {
        bool told = false;
        void accessibilityActiveChanged(bool) override { told = true; }
    } observer;
    QAccessible::installActivationObserver(&observer);
    QAccessible::setActive(true);
    // The observer lives on this function's stack, so it must be removed before the return; a
    // later activation would otherwise call a dead object.
    QAccessible::removeActivationObserver(&observer);
    return observer.told;
}

// One test expects the words "within 100 ms" in a message, so a change of this value has to be
// made there too.
constexpr std::chrono::milliseconds ShortWait{100};
// However busy the machine, a bounded wait ends well within this much more.
constexpr qint64 WaitSlackMs = 2000;

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    // The X screen's size against the output it stands on (its mode and
    // scale; invalid sizes: that display did not answer).
    void preferredPlatforms_data()
    {
        QTest::addColumn<QByteArray>("xDisplay");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QSize>("outputMode");
        QTest::addColumn<int>("outputScale");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<QSize>("xScreen");
        QTest::addColumn<QByteArray>("platforms");
        const QByteArray x = ":0", wayland = "wayland-0";
        // A default QSize is -1 x -1 and so invalid, unlike 0 x 0.
        const QSize none;
        const QByteArray xFirst = "xcb;wayland", waylandFirst = "wayland;xcb";
        QTest::newRow("1:1 at scale 2 (GNOME, X programs scaling themselves)")
            << x << wayland << QSize(3840, 2160) << 2 << false << QSize(3840, 2160) << xFirst;
        // 1920 x 1080 is the mode divided by the scale: X programs draw at half size and get
        // enlarged, so Wayland comes first.
        QTest::newRow("enlarged 2 times (weston, sway, KWin by default)")
            << x << wayland << QSize(3840, 2160) << 2 << false << QSize(1920, 1080) << waylandFirst;
        // The scale arrives as a whole number, so 1.5 is sent as 2. The X screen is 2880 / 1.5 =
        // 1920 wide and not 2880 / 2 = 1440; an exact match with mode divided by scale would miss
        // this case.
        QTest::newRow("enlarged 1.5 times (sent as scale 2)")
            << x << wayland << QSize(2880, 1620) << 2 << false << QSize(1920, 1080) << waylandFirst;
        QTest::newRow("scale 1") << x << wayland << QSize(1920, 1080) << 1 << false << QSize(1920, 1080) << xFirst;
        // Two halved outputs are 960 + 960 = 1920 wide, the same as one output's mode, so the
        // width alone looks like 1:1. The height, 540 against 1080, shows the enlargement.
        QTest::newRow("two outputs side by side, enlarged")
            << x << wayland << QSize(1920, 1080) << 2 << false << QSize(1920, 540) << waylandFirst;
        QTest::newRow("two outputs side by side, 1:1")
            << x << wayland << QSize(1920, 1080) << 2 << false << QSize(3840, 1080) << xFirst;
        // A turned output swaps its sides: the mode 1920 x 1080 covers 1080 x 1920 on the screen,
        // and that is what the X screen is compared with.
        QTest::newRow("turned output, 1:1")
            << x << wayland << QSize(1920, 1080) << 2 << true << QSize(1080, 1920) << xFirst;
        QTest::newRow("turned output, enlarged")
            << x << wayland << QSize(1920, 1080) << 2 << true << QSize(540, 960) << waylandFirst;
        QTest::newRow("no Wayland compositor answers")
            << x << wayland << none << 1 << false << QSize(1920, 1080) << xFirst;
        // With one side's size unknown there is no sign of enlargement, so X stays first; the same
        // holds in the row above.
        QTest::newRow("no X server answers") << x << wayland << QSize(3840, 2160) << 2 << false << none << xFirst;
        QTest::newRow("X only") << x << QByteArray() << none << 1 << false << none << QByteArray("xcb");
        QTest::newRow("Wayland only") << QByteArray() << wayland << QSize(3840, 2160) << 2 << false << none
                                      << QByteArray("wayland");
        // An empty result means that no preference is stated.
        QTest::newRow("neither: Qt chooses")
            << QByteArray() << QByteArray() << none << 1 << false << none << QByteArray();
    }
    void preferredPlatforms()
    {
        QFETCH(QByteArray, xDisplay);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QSize, outputMode);
        QFETCH(int, outputScale);
        QFETCH(bool, turned);
        QFETCH(QSize, xScreen);
        QFETCH(QByteArray, platforms);
        // The last four facts start empty. The output and the X screen are filled in below only
        // for valid sizes, so an invalid size in a row becomes a display that gave no answer.
        DesktopFacts facts{xDisplay, waylandDisplay, {}, {}, {}, {}};
        if (outputMode.isValid())
            facts.waylandOutput = WaylandOutput{outputMode, outputScale, turned};
        if (xScreen.isValid())
            facts.xScreen = xScreen;
        QCOMPARE(PreferredPlatforms(facts), platforms);
    }

    void userPlatformWins()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("DISPLAY", ":4093");
        qputenv("WAYLAND_DISPLAY", "wayland-4093");
        // Both displays are named, yet the value already in QT_QPA_PLATFORM must come through
        // unchanged.
        ChoosePlatform(ShortWait);
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
        qunsetenv("QT_QPA_PLATFORM");
        // With the Wayland display gone and the user's choice removed, X is the one display left
        // to choose.
        qunsetenv("WAYLAND_DISPLAY");
        // No X server there: Qt says so at once.
        ChoosePlatform(ShortWait);
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
        qunsetenv("QT_QPA_PLATFORM");
    }

    void failureLine_data()
    {
        using Held = std::vector<DisplayGuard::HeldMessage>;
        QTest::addColumn<QByteArray>("platformVariable");
        QTest::addColumn<Held>("heldBack");
        QTest::addColumn<QStringList>("expectedParts");
        // This message says only that loading failed, not why. The slot checks that it stays out
        // of the printed line.
        const DisplayGuard::HeldMessage foundButFailed{
            QtInfoMsg, "qt.qpa.plugin",
            u"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."_s};

        QTest::newRow("refused X display")
            << QByteArray()
            << Held{{QtWarningMsg, "qt.qpa.xcb", u"could not connect to display :4093"_s}, foundButFailed}
            << QStringList{u"prog: no display to show its window on: could not connect to display :4093 ("_s,
                           u"xvfb-run -a prog it runs unseen until Ctrl+C ends it"_s};
        QTest::newRow("misspelt platform")
            << QByteArray("xbc")
            << Held{{QtWarningMsg, "qt.qpa.plugin", u"Could not find the Qt platform plugin \"xbc\" in \"\""_s}}
            << QStringList{u"prog: cannot start: Could not find the Qt platform plugin \"xbc\""_s,
                           u"QT_QPA_PLATFORM=\"xbc\""_s,
                           u"the platforms available are: minimal, offscreen, xcb, wayland"_s};
        // Reasons are joined with "; " in the order they were held back, and a critical message
        // without a category counts as a reason too.
        QTest::newRow("both displays fail")
            << QByteArray("xcb;wayland")
            << Held{{QtWarningMsg, "qt.qpa.xcb", u"could not connect to display :5"_s},
                    foundButFailed,
                    {QtCriticalMsg, {}, u"Failed to create wl_display (No such file or directory)"_s}}
            << QStringList{
                   u"could not connect to display :5; Failed to create wl_display (No such file or directory)"_s};
        // With nothing held back, the fatal message itself has to serve as the reason; its line
        // breaks must not reach the output.
        QTest::newRow("no warnings: Qt's first line")
            << QByteArray() << Held{}
            << QStringList{u"no display to show its window on: This application failed to start because no Qt "
                           u"platform plugin could be initialized. Reinstalling"_s};
    }
    void failureLine()
    {
        QFETCH(QByteArray, platformVariable);
        QFETCH(std::vector<DisplayGuard::HeldMessage>, heldBack);
        QFETCH(QStringList, expectedParts);
        qputenv("QT_QPA_PLATFORM", platformVariable);
        const QString line = StartFailureLine("prog", NoPlatformFatal, heldBack);
        // The whole explanation has to fit on one line, although the fatal message passed in
        // contains several line breaks.
        QVERIFY2(!line.contains(u'\n'), qPrintable(line));
        QVERIFY2(!line.contains(u"even though it was found"), qPrintable(line));
        // Rows list parts and not the full line, so the wording between them can change without
        // touching the table.
        for (const QString &part : std::as_const(expectedParts))
            QVERIFY2(line.contains(part), qPrintable(line));
    }

    void unshowableWindow_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("reason"); // empty: the window shows
        const QSize screen(800, 600);
        QTest::newRow("unscaled") << 1.0 << screen << QString();
        QTest::newRow("doubled") << 2.0 << QSize(400, 300) << QString();
        // The window is 304 x 154 before scaling. Times 0.01 that is 3.04 x 1.54, rounded to 3 x 2
        // pixels: tiny, but still a window.
        QTest::newRow("a hundredth: a window of 3 x 2 pixels") << 0.01 << QSize(80000, 60000) << QString();
        QTest::newRow("zero") << 0.0 << screen << u"the screen's scale factor is 0 ("_s;
        QTest::newRow("negative") << -1.0 << screen << u"the screen's scale factor is -1 ("_s;
        // Every ordered comparison with NaN is false, so a check such as "ratio <= 0" would let it
        // through.
        QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN() << screen
                                      << u"the screen's scale factor is nan ("_s;
        QTest::newRow("infinite") << std::numeric_limits<qreal>::infinity() << screen
                                  << u"the screen's scale factor is inf ("_s;
        QTest::newRow("too small for a pixel")
            << 0.001 << screen << u"at a scale factor of 0.001 it would be 0 x 0 pixels"_s;
        // 304 x 0.003 = 0.912 rounds to 1, while 154 x 0.003 = 0.462 rounds to 0. One side without
        // a pixel is enough to refuse.
        QTest::newRow("a pixel wide, none high")
            << 0.003 << screen << u"at a scale factor of 0.003 it would be 1 x 0 pixels"_s;
        // 304 x 200 = 60800 and 154 x 200 = 30800. X coordinates are signed 16-bit numbers that
        // end at 32767, so the width is too large even though the height would fit.
        QTest::newRow("beyond X's coordinates")
            << 200.0 << screen << u"at a scale factor of 200 it would be 60800 x 30800 pixels"_s;
        // 0 x 0 is a valid size with no area and gets its own reason; the invalid size in the next
        // row means no screen at all.
        QTest::newRow("a screen with no room") << 1.0 << QSize(0, 0) << u"the screen has no room (0 x 0)"_s;
        QTest::newRow("no screen") << 1.0 << QSize() << u"there is no screen"_s;
    }
    void unshowableWindow()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, screen);
        QFETCH(QString, reason);
        // These variables do not change the ratio, which is passed as an argument; they are set so
        // that the end of the line, which quotes them, is predictable.
        qputenv("QT_SCALE_FACTOR", "0");
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        const QString line = UnshowableWindowLine("prog", QSize(304, 154), screen, ratio);
        if (reason.isEmpty()) {
            QVERIFY2(line.isEmpty(), qPrintable(line));
            return;
        }
        QVERIFY2(line.startsWith(u"prog: cannot show its window: "_s + reason), qPrintable(line));
        // Where the factor came from.
        QVERIFY2(line.endsWith(u"(QT_SCALE_FACTOR=\"0\", QT_SCREEN_SCALE_FACTORS=\"\")"_s), qPrintable(line));
    }

    void askBus_data()
    {
        QTest::addColumn<QByteArray>("address"); // empty: the silent bus's
        QTest::addColumn<BusAnswer>("answer");
        // The silent bus is created in the slot, after this table is built, so the row leaves its
        // address empty and the slot fills it in.
        QTest::newRow("taken but never answered") << QByteArray() << BusAnswer::Silent;
        QTest::newRow("no such socket") << QByteArray("unix:path=/nonexistent/bus") << BusAnswer::Unreachable;
        QTest::newRow("no address D-Bus reads") << QByteArray("no-transport:") << BusAnswer::NotUnixSocket;
    }
    void askBus()
    {
        QFETCH(QByteArray, address);
        QFETCH(BusAnswer, answer);
        const SilentBus silent;
        QVERIFY(!silent.Address().isEmpty());
        QElapsedTimer took;
        took.start();
        QCOMPARE(AskBus(address.isEmpty() ? silent.Address() : address, ShortWait), answer);
        // Only the silent bus may use up the wait: it must take from 100 to under 2100 ms. The
        // other answers have no lower bound and must come in under 2000 ms, slack included.
        const qint64 waitedMs = answer == BusAnswer::Silent ? ShortWait.count() : 0;
        QVERIFY2(took.elapsed() >= waitedMs && took.elapsed() < waitedMs + WaitSlackMs,
                 qPrintable(QString::number(took.elapsed())));
    }

    // Qt's bridge goes straight to a bus named in AT_SPI_BUS_ADDRESS; the
    // guard asks it first, and when it is silent names a bus that is none.
    void silentBusKeepsTheBridgeOff()
    {
        const SilentBus silent;
        qputenv("AT_SPI_BUS_ADDRESS", silent.Address());
        QElapsedTimer took;
        took.start();
        // The guard's result goes straight into the line that reports it, so this covers both the
        // finding and its wording.
        const QString line = BridgeKeptOffLine("prog", GuardAccessibilityBus({}, ShortWait), ShortWait);
        QVERIFY(took.elapsed() < ShortWait.count() + WaitSlackMs);
        QVERIFY2(line.startsWith(u"prog: the accessibility bus (%1) did not answer within 100 ms; "_s.arg(
                     QString::fromLatin1(silent.Address()))),
                 qPrintable(line));
        QVERIFY(!line.contains(u'\n'));
        // The variable now names an address where connecting fails at once. Had the guard left the
        // silent bus there, the answer would be Silent again.
        QCOMPARE(AskBus(qgetenv("AT_SPI_BUS_ADDRESS"), ShortWait), BusAnswer::Unreachable);
        qunsetenv("AT_SPI_BUS_ADDRESS");
    }

    // The first window waits for Qt's bridge to the screen reader until it
    // is active, and no longer than the limit where it never is.
    void screenReaderBridgeAwaited_data()
    {
        QTest::addColumn<int>("activeAfterMs"); // -1: never
        QTest::addColumn<int>("limitMs");
        QTest::newRow("active at once") << 0 << 5000;
        QTest::newRow("active later") << 200 << 5000;
        QTest::newRow("never active") << -1 << 300;
    }
    void screenReaderBridgeAwaited()
    {
        QFETCH(int, activeAfterMs);
        QFETCH(int, limitMs);
        // The row that is never active needs no feigned activation, so it also runs on a Qt where
        // the other two are skipped.
        if (activeAfterMs >= 0) {
            if (!ActivationCanBeFeigned())
                QSKIP("this Qt tells of activation only from a platform's own accessibility");
            // The timer fires only while events are processed, so the activation arrives during
            // the wait below only if that wait keeps the event loop running.
            QTimer::singleShot(activeAfterMs, [] { QAccessible::setActive(true); });
        }
        QElapsedTimer took;
        took.start();
        AwaitScreenReaderBridge(std::chrono::milliseconds(limitMs));
        // The accepted ranges are 0 to 2000, 200 to 2200 and 300 to 2300 ms. The first two end
        // well below their limit of 5000 ms, so waiting out the limit despite an activation fails
        // the test.
        const qint64 waitedMs = activeAfterMs >= 0 ? activeAfterMs : limitMs;
        QVERIFY2(took.elapsed() >= waitedMs && took.elapsed() < waitedMs + WaitSlackMs,
                 qPrintable(QString::number(took.elapsed())));
    }

    void noBusNothingToSay()
    {
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        // A bus that cannot be reached costs no waiting, so there is nothing to keep off and
        // nothing to report.
        QCOMPARE(GuardAccessibilityBus({}, ShortWait).why, BridgeKeptOff::Why::NotKeptOff);
        // The guard must not name a bus of its own making when it found no reason to step in.
        QVERIFY(!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"));
    }

    // libdbus's launch of a session bus is skipped only where it could find
    // none: no bus named, none at $XDG_RUNTIME_DIR/bus, no dbus-launch.
    void hopelessSessionBusLaunch_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("runtimeBus");
        QTest::addColumn<bool>("installedLauncher");
        QTest::addColumn<bool>("launcherOnPath");
        QTest::addColumn<bool>("skipped");
        // The one row that expects a skip; each row after it changes a single fact, and that alone
        // must be enough to prevent it.
        QTest::newRow("nothing to find") << false << false << false << false << true;
        QTest::newRow("a bus named") << true << false << false << false << false;
        QTest::newRow("the runtime folder's bus") << false << true << false << false << false;
        QTest::newRow("dbus-launch installed") << false << false << true << false << false;
        QTest::newRow("dbus-launch on the PATH") << false << false << false << true << false;
    }

    void hopelessSessionBusLaunch()
    {
        QFETCH(bool, named);
        QFETCH(bool, runtimeBus);
        QFETCH(bool, installedLauncher);
        QFETCH(bool, launcherOnPath);
        QFETCH(bool, skipped);
        const QByteArray path = qgetenv("PATH");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const SilentBus bus; // a socket at <its folder>/bus
        const QTemporaryDir installed, onPath;
        // QVERIFY in a lambda returns from the lambda alone: a failure is recorded, but the slot
        // goes on to the lines that restore the environment.
        const auto launcherIn = [](const QTemporaryDir &folder) {
            QFile launcher(folder.filePath(u"dbus-launch"_s));
            QVERIFY(launcher.open(QIODevice::WriteOnly));
            QVERIFY(launcher.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        };
        if (installedLauncher)
            launcherIn(installed);
        if (launcherOnPath)
            launcherIn(onPath);
        // PATH holds just the temporary folder, so a dbus-launch installed on the test machine
        // cannot affect the result.
        qputenv("PATH", QFile::encodeName(onPath.path()));
        // Cuts the socket's address down to its folder: "unix:path=/tmp/x/bus" becomes
        // "/tmp/x/bus" and then "/tmp/x".
        const QByteArray busFolder = bus.Address().mid(qstrlen("unix:path="));
        qputenv("XDG_RUNTIME_DIR",
                runtimeBus ? busFolder.left(busFolder.lastIndexOf('/')) : QByteArray("/nonexistent"));
        if (named)
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");

        // The path is passed in every row, but a file exists there only when installedLauncher is
        // set.
        SkipHopelessSessionBusLaunch(installed.filePath(u"dbus-launch"_s));
        // The result is copied and the environment put back before the comparison, because a
        // failing QCOMPARE leaves the slot at once and would pass the changed PATH on to later
        // code.
        const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("PATH", path);
        qputenv("XDG_RUNTIME_DIR", runtime);
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Three outcomes: a skipped launch leaves NoBusAddress, a bus that was named keeps its
        // address, and otherwise the variable stays unset, which reads as an empty array and
        // equals "".
        QCOMPARE(address, skipped ? QByteArray(NoBusAddress) : named ? "unix:path=/run/user/1000/bus" : "");
    }
};

// Without a GUI application no platform plugin is loaded, so the platform tests can set
// QT_QPA_PLATFORM freely and examine just its value.
QTEST_GUILESS_MAIN(PlatformTest)
#include "tst_platform.moc"
