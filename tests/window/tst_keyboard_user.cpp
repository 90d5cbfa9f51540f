// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user of the keyboard and of a screen reader gets from the window:
// the focus drawn where it is, the quit key, names read when asked, and the
// last seconds said aloud.

#include "application_direction.h"
#include "fixed_clock.h"
#include "fmain.h"
#include "locale_settings.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace Qt::StringLiterals;

namespace {

fMain::SettingsSource Locale(const QString &name)
{
    return [name] { return TestSupport::SettingsFor(name); };
}

QImage Picture(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels where `after` differs from `before`.
QList<QPoint> Changed(const QImage &before, const QImage &after)
{
    QList<QPoint> changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                changed << QPoint(x, y);
        }
    }
    return changed;
}

// Every accessibility event the window sends, as the screen reader's bridge
// would get it.
class SentEvents {
public:
    SentEvents() { s_sent = this; }
    ~SentEvents() { s_sent = nullptr; }
    SentEvents(const SentEvents &) = delete;
    SentEvents &operator=(const SentEvents &) = delete;

    struct Sent {
        QObject *object;
        QAccessible::Event type;
        QString announced;
    };
    QList<Sent> sent;

    QList<Sent> Of(QAccessible::Event type) const
    {
        QList<Sent> found;
        for (const Sent &one : sent) {
            if (one.type == type)
                found << one;
        }
        return found;
    }

    static void Record(QAccessibleEvent *event)
    {
        if (!s_sent)
            return;
        QString announced;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            const auto *announcement = static_cast<QAccessibleAnnouncementEvent *>(event);
            QCOMPARE(announcement->politeness(), QAccessible::AnnouncementPoliteness::Polite);
            announced = announcement->message();
        }
#endif
        s_sent->sent.append({event->object(), event->type(), announced});
    }

private:
    static inline SentEvents *s_sent = nullptr;
};

} // namespace

class KeyboardUserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt hands the window's accessibility events to this handler once a
        // screen reader is there, as it would hand them to the bridge.
        QAccessible::installUpdateHandler(&SentEvents::Record);
        QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(accessibility);
        accessibility->setActive(true);
        SentEvents probe;
        QWidget widget;
        widget.setAccessibleName(u"probe"_s);
        QVERIFY(!probe.Of(QAccessible::NameChanged).isEmpty());
    }

    // At every Tab stop a frame shows where the focus is: it changes only
    // pixels of the background inside the focused control and goes round it,
    // so it neither covers nor moves the text; left to right and mirrored.
    // Without the keyboard the window looks as it did before it had it.
    void focusIsVisibleAtEveryStop_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("de_DE") << u"de_DE"_s << false;
        QTest::newRow("ar_EG, mirrored") << u"ar_EG"_s << true;
    }
    void focusIsVisibleAtEveryStop()
    {
        QFETCH(QString, localeName);
        QFETCH(bool, mirrored);
        const ApplicationDirection direction(mirrored ? Qt::RightToLeft : Qt::LeftToRight);
        fMain window(TestSupport::FixedClock(), Locale(localeName));
        window.Form_Load();
        const QImage unfocused = Picture(window); // never shown, so without the focus
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QColor background = window.palette().color(QPalette::Button);
        QList<QWidget *> stops;
        for (int i = 0; i < 8; ++i) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            stops << focused;
            const QList<QPoint> changed = Changed(unfocused, Picture(window));
            QVERIFY2(!changed.isEmpty(), qPrintable(focused->objectName()));
            QRect reach;
            for (const QPoint &pixel : changed) {
                QVERIFY2(focused->geometry().contains(pixel), qPrintable(focused->objectName()));
                if (focused != window.cmdAbout)
                    QCOMPARE(QColor(unfocused.pixel(pixel)), background);
                reach |= QRect(pixel, QSize(1, 1));
            }
            // Round the control, the part its neighbours leave in sight.
            QVERIFY2(reach.width() >= focused->width() * 3 / 4, qPrintable(focused->objectName()));
            QVERIFY2(reach.height() >= focused->height() * 3 / 4, qPrintable(focused->objectName()));
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(stops.size(), 8);
        QCOMPARE(stops.first(), window.lSeconds);
        QCOMPARE(stops.last(), window.cmdAbout);
        QCOMPARE(QApplication::focusWidget(), window.lSeconds);

        // Another window has the keyboard.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(Picture(window), unfocused);
    }

    // The button shows its focus, which the default button's own look does
    // not, and leaves every pixel of the "?" as it was.
    void buttonFocusLeavesItsText()
    {
        fMain window(TestSupport::FixedClock(), Locale(u"en_US"_s));
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QImage unfocused = Picture(*window.cmdAbout);
        const QString text = window.cmdAbout->text();
        window.cmdAbout->setText(QString());
        const QList<QPoint> ink = Changed(Picture(*window.cmdAbout), unfocused);
        window.cmdAbout->setText(text);
        QVERIFY(ink.size() > 20);
        window.cmdAbout->setFocus(Qt::TabFocusReason);
        const QList<QPoint> frame = Changed(unfocused, Picture(*window.cmdAbout));
        QVERIFY(frame.size() > window.cmdAbout->width());
        for (const QPoint &pixel : frame)
            QVERIFY2(!ink.contains(pixel), qPrintable(u"%1,%2"_s.arg(pixel.x()).arg(pixel.y())));
    }

    // The desktop's quit key, and Ctrl+Q, end the program as the close box does.
    void quitKeyClosesTheWindow_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QKeySequence>("key");
        const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("headline") << u"lSeconds"_s << ctrlQ;
        QTest::newRow("date line") << u"lToday"_s << ctrlQ;
        QTest::newRow("button") << u"cmdAbout"_s << ctrlQ;
        for (const QKeySequence &quit : QKeySequence::keyBindings(QKeySequence::Quit))
            QTest::newRow(qPrintable(u"the desktop's "_s + quit.toString())) << u"sDays"_s << quit;
    }
    void quitKeyClosesTheWindow()
    {
        QFETCH(QString, focused);
        QFETCH(QKeySequence, key);
        fMain window(TestSupport::FixedClock(), Locale(u"en_US"_s));
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QWidget *>(focused)->setFocus(Qt::TabFocusReason);
        QTest::keySequence(QApplication::focusWidget(), key);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.HasEnded());
        QCOMPARE(window.ExitCode(), 0);
    }

    // Ticking, the window tells a screen reader nothing (no new names, which
    // some say at once); asked, every label gives its text of that second.
    void namesAreReadWhenAsked()
    {
        TestSupport::FixedClock clock(QDateTime({1999, 12, 31}, {23, 0, 0}));
        fMain window(clock, Locale(u"en_US"_s));
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        SentEvents events;
        clock.SetTo(QDateTime({1999, 12, 31}, {23, 0, 1}));
        window.Form_Load();
        QCOMPARE(window.sSeconds->text(), u"3,599"_s);
        QVERIFY(events.Of(QAccessible::NameChanged).isEmpty());
        const auto name
            = [](QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
        QCOMPARE(name(window.lSeconds), u"3599 seconds till 2000"_s);
        QCOMPARE(name(window.sSeconds), u"3599"_s);
        QCOMPARE(name(window.sMinutes), window.sMinutes->text());
        QCOMPARE(name(window.lToday), window.lToday->text());
        QVERIFY(window.lToday->text().contains(u"11:00:01"_s));
    }

    // With Qt 6.8 and later the last ten seconds are said, each once and
    // politely, in the locale's digits; the seconds before them are not.
    void lastTenSecondsAreAnnounced_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QStringList>("expected");
        QStringList western;
        for (int left = 10; left >= 1; --left)
            western << QString::number(left);
        QTest::newRow("en_US") << u"en_US"_s << western;
        QTest::newRow("ar_EG") << u"ar_EG"_s << QStringList{u"١٠"_s, u"٩"_s, u"٨"_s, u"٧"_s, u"٦"_s,
                                                            u"٥"_s,  u"٤"_s, u"٣"_s, u"٢"_s, u"١"_s};
    }
    void lastTenSecondsAreAnnounced()
    {
        QFETCH(QString, localeName);
        QFETCH(QStringList, expected);
        const QDateTime target({2000, 1, 1}, {0, 0, 0});
        TestSupport::FixedClock clock(target.addSecs(-12));
        fMain window(clock, Locale(localeName));
        SentEvents events;
        window.Form_Load();
        for (int left = 12; left >= 1; --left) {
            clock.SetTo(target.addSecs(-left));
            window.Form_Load();
            window.Form_Load(); // a refresh again in the same second, as after the About message
        }
        QStringList announced;
        for (const SentEvents::Sent &one : events.sent) {
            if (!one.announced.isEmpty())
                announced << one.announced;
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(announced, expected);
#else
        QVERIFY(announced.isEmpty());
#endif
    }
};

QTEST_MAIN(KeyboardUserTest)
#include "tst_keyboard_user.moc"
