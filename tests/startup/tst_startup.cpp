/*
 * Checks what the program decides and says while it starts: which Qt platforms to try and in what
 * order, what to print when none starts, and when a window cannot be shown at its scale. Most
 * tests are pairs of slots: the one ending in _data lays out rows, and Qt Test runs the other once
 * for each row. Display sizes, held messages and scale factors come from those rows, so no display
 * has to exist. Environment variables belong to the process and outlast a row, so a test puts them
 * in place before its call.
 */
#include "display_guard.h"
#include "platform_choice.h"

#include <QTest>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(std::vector<DisplayGuard::HeldMessage>)

using namespace Qt::StringLiterals;

namespace {

// Qt 6.4's fatal message when no platform starts.
const QString NoPlatformFatal =
    u"This application failed to start because no Qt platform plugin could be initialized. "
    u"Reinstalling the application may fix this problem.\n\n"
    u"Available platform plugins are: minimal, offscreen, xcb, wayland.\n"_s;

} // namespace

class StartupTest : public QObject {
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
        const QSize none;
        const QByteArray xFirst = "xcb;wayland", waylandFirst = "wayland;xcb";
        QTest::newRow("1:1 at scale 2 (GNOME, X programs scaling themselves)")
            << x << wayland << QSize(3840, 2160) << 2 << false << QSize(3840, 2160) << xFirst;
        // 3840 x 2160 at scale 2 leaves 1920 x 1080, the X screen's size: the compositor stretches
        // what X programs draw, so Wayland goes first.
        QTest::newRow("enlarged 2 times (weston, sway, KWin by default)")
            << x << wayland << QSize(3840, 2160) << 2 << false << QSize(1920, 1080) << waylandFirst;
        // The X screen is 2880 / 1.5 = 1920 wide, while dividing by the sent scale gives 1440.
        // Looking for exactly mode / scale would miss this row.
        QTest::newRow("enlarged 1.5 times (sent as scale 2)")
            << x << wayland << QSize(2880, 1620) << 2 << false << QSize(1920, 1080) << waylandFirst;
        QTest::newRow("scale 1") << x << wayland << QSize(1920, 1080) << 1 << false << QSize(1920, 1080) << xFirst;
        // Each output is 960 x 540 after scaling, and two make 1920 x 540. The width equals the
        // mode's, so only the height shows the enlargement.
        QTest::newRow("two outputs side by side, enlarged")
            << x << wayland << QSize(1920, 1080) << 2 << false << QSize(1920, 540) << waylandFirst;
        QTest::newRow("two outputs side by side, 1:1")
            << x << wayland << QSize(1920, 1080) << 2 << false << QSize(3840, 1080) << xFirst;
        QTest::newRow("turned output, 1:1")
            << x << wayland << QSize(1920, 1080) << 2 << true << QSize(1080, 1920) << xFirst;
        QTest::newRow("turned output, enlarged")
            << x << wayland << QSize(1920, 1080) << 2 << true << QSize(540, 960) << waylandFirst;
        // With one side silent there is nothing to compare, and xcb stays first, here and in the
        // next row.
        QTest::newRow("no Wayland compositor answers") << x << wayland << none << 1 << false << QSize(1920, 1080)
                                                       << xFirst;
        QTest::newRow("no X server answers") << x << wayland << QSize(3840, 2160) << 2 << false << none << xFirst;
        QTest::newRow("X only") << x << QByteArray() << none << 1 << false << none << QByteArray("xcb");
        QTest::newRow("Wayland only") << QByteArray() << wayland << QSize(3840, 2160) << 2 << false << none
                                      << QByteArray("wayland");
        QTest::newRow("neither: Qt chooses") << QByteArray() << QByteArray() << none << 1 << false << none
                                             << QByteArray();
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
        DesktopFacts facts{xDisplay, waylandDisplay, {}, {}};
        if (outputMode.isValid())
            facts.waylandOutput = WaylandOutput{outputMode, outputScale, turned};
        if (xScreen.isValid())
            facts.xScreen = xScreen;
        QCOMPARE(PreferredPlatforms(facts), platforms);
    }

    void userPlatformWins()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("DISPLAY", ":0");
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        ChoosePlatform();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
        qunsetenv("QT_QPA_PLATFORM");
        // With the user's value gone and only DISPLAY left, the choice is the plain xcb of the row
        // "X only".
        qunsetenv("WAYLAND_DISPLAY");
        ChoosePlatform();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
        // ChoosePlatform() leaves its choice in the process environment, where it would pass for a
        // user's setting afterwards.
        qunsetenv("QT_QPA_PLATFORM");
    }

    void failureLine_data()
    {
        using Held = std::vector<DisplayGuard::HeldMessage>;
        QTest::addColumn<QByteArray>("platformVariable");
        QTest::addColumn<Held>("heldBack");
        QTest::addColumn<QStringList>("expectedParts");
        // Says only that the plugin failed, not why. Two rows hold it beside the real reason, and
        // failureLine() checks that it stays out of the line.
        const DisplayGuard::HeldMessage foundButFailed{QtInfoMsg, "qt.qpa.plugin",
            u"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."_s};

        QTest::newRow("refused X display")
            << QByteArray() << Held{{QtWarningMsg, "qt.qpa.xcb", u"could not connect to display :4093"_s}, foundButFailed}
            << QStringList{u"prog: no display to show its window on: could not connect to display :4093 ("_s,
                           u"xvfb-run -a prog"_s};
        // Here the line opens with "cannot start", quotes the variable and gives the platform list
        // that NoPlatformFatal carries.
        QTest::newRow("misspelt platform")
            << QByteArray("xbc") << Held{{QtWarningMsg, "qt.qpa.plugin", u"Could not find the Qt platform plugin \"xbc\" in \"\""_s}}
            << QStringList{u"prog: cannot start: Could not find the Qt platform plugin \"xbc\""_s,
                           u"QT_QPA_PLATFORM=\"xbc\""_s,
                           u"the platforms available are: minimal, offscreen, xcb, wayland"_s};
        // Both reasons appear in the order they were held, joined by "; ", with the info message
        // between them left out.
        QTest::newRow("both displays fail")
            << QByteArray("xcb;wayland")
            << Held{{QtWarningMsg, "qt.qpa.xcb", u"could not connect to display :5"_s}, foundButFailed,
                    {QtCriticalMsg, {}, u"Failed to create wl_display (No such file or directory)"_s}}
            << QStringList{u"could not connect to display :5; Failed to create wl_display (No such file or directory)"_s};
        // Nothing was held, so the reason falls back to the fatal text, from the part before its
        // first line break.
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
        QVERIFY2(!line.contains(u'\n'), qPrintable(line));
        QVERIFY2(!line.contains(u"even though it was found"), qPrintable(line));
        for (const QString &part : std::as_const(expectedParts))
            QVERIFY2(line.contains(part), qPrintable(line));
    }

    void unshowableWindow_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("reason");  // empty: the window shows
        const QSize screen(800, 600);
        QTest::newRow("unscaled") << 1.0 << screen << QString();
        // The screen is measured in scaled units: 400 x 300 at factor 2 is 800 x 600 pixels, and
        // the window's 304 x 154 still fits.
        QTest::newRow("doubled") << 2.0 << QSize(400, 300) << QString();
        // 304 x 0.01 = 3.04 and 154 x 0.01 = 1.54, which round to 3 x 2; cutting off would give 3
        // x 1.
        QTest::newRow("a hundredth: a window of 3 x 2 pixels") << 0.01 << QSize(80000, 60000) << QString();
        QTest::newRow("zero") << 0.0 << screen << u"the screen's scale factor is 0 ("_s;
        QTest::newRow("negative") << -1.0 << screen << u"the screen's scale factor is -1 ("_s;
        // Every ordered comparison with NaN is false, so a check such as ratio <= 0 alone would
        // let it pass.
        QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN() << screen
                                      << u"the screen's scale factor is nan ("_s;
        QTest::newRow("infinite") << std::numeric_limits<qreal>::infinity() << screen
                                  << u"the screen's scale factor is inf ("_s;
        QTest::newRow("too small for a pixel") << 0.001 << screen
                                               << u"at a scale factor of 0.001 it would be 0 x 0 pixels"_s;
        // 304 x 0.003 = 0.912 rounds to 1 and 154 x 0.003 = 0.462 to 0; one side without a pixel
        // is enough to refuse.
        QTest::newRow("a pixel wide, none high") << 0.003 << screen
                                                 << u"at a scale factor of 0.003 it would be 1 x 0 pixels"_s;
        // 304 x 200 = 60800 passes 32767, the largest signed 16-bit coordinate in X; the height,
        // 30800, alone would not.
        QTest::newRow("beyond X's coordinates") << 200.0 << screen
                                                << u"at a scale factor of 200 it would be 60800 x 30800 pixels"_s;
        QTest::newRow("a screen with no room") << 1.0 << QSize(0, 0) << u"the screen has no room (0 x 0)"_s;
        QTest::newRow("no screen") << 1.0 << QSize() << u"there is no screen"_s;
    }
    void unshowableWindow()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, screen);
        QFETCH(QString, reason);
        // These values are only quoted at the end of the line. The factor tested is ratio, which
        // is why the row with 1.0 shows its window although the variable says 0.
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
};

// Starts a QCoreApplication only, so the tests load no platform plugin and the variables they set
// cannot affect their own start.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
