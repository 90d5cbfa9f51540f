// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_direction.h"
#include "fitted_label.h"
#include "fixed_clock.h"
#include "fmain.h"
#include "locale_settings.h"
#include "message_box_driver.h"
#include "program_identity.h"
#include "second_alarm.h"
#include "translators.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

using TestSupport::FixedClock;
using TestSupport::WithAmPmGap;

fMain::SettingsSource Locale(const QString &name)
{
    return [name] { return TestSupport::SettingsFor(name); };
}

// Comic Sans MS where it is installed, else Comic Neue, else the system's font.
QString ExpectedFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : {u"Comic Sans MS"_s, u"Comic Neue"_s}) {
        if (installed.contains(family))
            return family;
    }
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
}

QWidget *Child(const fMain &window, const QString &name, int label1Index)
{
    if (label1Index >= 0)
        return window.Label1[label1Index];
    return window.findChild<QWidget *>(name);
}

// Every size a title bar, task bar or dock of a scaled screen asks for.
const QList<QSize> EveryIconSize{QSize(16, 16), QSize(32, 32),   QSize(48, 48),
                                 QSize(64, 64), QSize(128, 128), QSize(256, 256)};

// Stands for a screen reader's bridge to the program: an application-wide
// filter that is offered every key press from the window system before any
// widget, and keeps those it wants.
class KeyPressWatch : public QObject {
public:
    bool keep = false;
    QList<int> pressed;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !event->spontaneous())
            return false;
        pressed << static_cast<QKeyEvent *>(event)->key();
        return keep;
    }
};

// Notes the names of the widgets it watches as they are painted.
class PaintLog : public QObject {
public:
    QStringList painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted << watched->objectName();
        return false;
    }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void children_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index"); // Label1's index, -1 for the others
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("opaque");
        QTest::addColumn<int>("alignment");
        // Absolute: a right-to-left text starts at the left too.
        const int left = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop;
        const QString figure = u"000.000.000.000"_s;
        // Geometry in pixels: the layout's twips divided by 15.
        QTest::newRow("Today caption") << u"Label1"_s << 0 << u"Today:"_s << QRect(14, 7, 36, 15) << 8.25 << true
                                       << false << left;
        QTest::newRow("lToday") << u"lToday"_s << -1 << u"00 NoMonth 1999"_s << QRect(63, 7, 155, 15) << 8.25 << false
                                << true << left;
        QTest::newRow("lSeconds") << u"lSeconds"_s << -1 << u"seconds till 2000"_s << QRect(14, 28, 274, 36) << 24.0
                                  << false << true << int(Qt::AlignHCenter | Qt::AlignTop);
        QTest::newRow("Seconds caption") << u"Label1"_s << 1 << u"Seconds:"_s << QRect(56, 77, 64, 15) << 8.25 << true
                                         << false << left;
        QTest::newRow("sSeconds") << u"sSeconds"_s << -1 << figure << QRect(140, 77, 155, 15) << 8.25 << false << true
                                  << left;
        QTest::newRow("Minutes caption") << u"Label1"_s << 2 << u"Minutes:"_s << QRect(56, 91, 64, 15) << 8.25 << true
                                         << false << left;
        QTest::newRow("sMinutes") << u"sMinutes"_s << -1 << figure << QRect(140, 91, 155, 15) << 8.25 << false << true
                                  << left;
        QTest::newRow("Hours caption") << u"Label1"_s << 5 << u"Hours:"_s << QRect(56, 105, 64, 15) << 8.25 << true
                                       << false << left;
        QTest::newRow("sHours") << u"sHours"_s << -1 << figure << QRect(140, 105, 155, 15) << 8.25 << false << true
                                << left;
        QTest::newRow("Days caption") << u"Label1"_s << 3 << u"Days:"_s << QRect(56, 119, 64, 15) << 8.25 << true
                                      << false << left;
        QTest::newRow("sDays") << u"sDays"_s << -1 << figure << QRect(140, 119, 155, 15) << 8.25 << false << true
                               << left;
        QTest::newRow("Months caption") << u"Label1"_s << 4 << u"Months:"_s << QRect(56, 133, 64, 15) << 8.25 << true
                                        << false << left;
        QTest::newRow("sMonths") << u"sMonths"_s << -1 << figure << QRect(140, 133, 155, 15) << 8.25 << false << true
                                 << left;
    }
    void children()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QFETCH(qreal, pointSize);
        QFETCH(bool, bold);
        QFETCH(bool, opaque);
        QFETCH(int, alignment);
        const fMain window;
        auto *label = qobject_cast<QLabel *>(Child(window, name, index));
        QVERIFY(label);
        QCOMPARE(label->objectName(), name);
        if (index >= 0)
            QCOMPARE(label->property("index").toInt(), index);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->geometry(), geometry);
        QCOMPARE(QFontInfo(label->font()).family(), ExpectedFamily());
        QCOMPARE(label->font().pointSizeF(), pointSize);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->autoFillBackground(), opaque);
        QCOMPARE(int(label->alignment()), alignment);
        // The date and the figures are Tab stops, where a screen reader reads them afresh.
        QCOMPARE(label->focusPolicy(), index < 0 ? Qt::TabFocus : Qt::NoFocus);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // In Arabic and Hebrew the window is mirrored: every place flipped across
    // it (the captions right of their figures), each text set against the
    // right of its label, the free room beside it towards the left. The
    // start-up sets the direction of the translation's language before it
    // makes the window.
    void mirroredChildren_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index"); // Label1's index, -1 for the others
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QRect>("room");
        for (const QString &language : {u"ar"_s, u"he"_s}) {
            const auto row = [&](const char *child) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(language), child) << language;
            };
            row("Today caption") << u"Label1"_s << 0 << QRect(254, 7, 36, 15) << QRect(241, 0, 49, 28);
            row("lToday") << u"lToday"_s << -1 << QRect(86, 7, 155, 15) << QRect(16, 0, 225, 28);
            row("lSeconds") << u"lSeconds"_s << -1 << QRect(16, 28, 274, 36) << QRect(16, 22, 274, 55);
            row("Seconds caption") << u"Label1"_s << 1 << QRect(184, 77, 64, 15) << QRect(164, 64, 84, 28);
            row("sSeconds") << u"sSeconds"_s << -1 << QRect(9, 77, 155, 15) << QRect(16, 64, 148, 28);
            row("Minutes caption") << u"Label1"_s << 2 << QRect(184, 91, 64, 15) << QRect(164, 91, 84, 15);
            row("sMinutes") << u"sMinutes"_s << -1 << QRect(9, 91, 155, 15) << QRect(16, 91, 148, 15);
            row("Hours caption") << u"Label1"_s << 5 << QRect(184, 105, 64, 15) << QRect(164, 105, 84, 15);
            // The button's top row lies in the lowest row of sHours, so its room ends before the button.
            row("sHours") << u"sHours"_s << -1 << QRect(9, 105, 155, 15) << QRect(31, 105, 133, 15);
            row("Days caption") << u"Label1"_s << 3 << QRect(184, 119, 64, 15) << QRect(164, 119, 84, 15);
            row("sDays") << u"sDays"_s << -1 << QRect(9, 119, 155, 15) << QRect(31, 119, 133, 15);
            row("Months caption") << u"Label1"_s << 4 << QRect(184, 133, 64, 15) << QRect(164, 133, 84, 21);
            row("sMonths") << u"sMonths"_s << -1 << QRect(9, 133, 155, 15) << QRect(31, 133, 133, 21);
        }
    }
    void mirroredChildren()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QRect, geometry);
        QFETCH(QRect, room);
        QTranslator translator;
        QVERIFY(translator.load(u":/i18n/orlavo-counter_"_s + language));
        QCoreApplication::installTranslator(&translator);
        const ApplicationDirection direction(LayoutDirectionOf(language));
        const fMain window;
        QCoreApplication::removeTranslator(&translator);
        auto *label = qobject_cast<FittedLabel *>(Child(window, name, index));
        QVERIFY(label);
        QCOMPARE(label->geometry(), geometry);
        QCOMPARE(label->Room(), room);
        // Absolute: a text that reads left to right stands at the right too.
        const Qt::Alignment side = name == u"lSeconds" ? Qt::AlignHCenter : Qt::AlignRight | Qt::AlignAbsolute;
        QCOMPARE(label->alignment(), side | Qt::AlignTop);
    }

    // The button at the lower left, above the figure rows it overlaps. An
    // enlarged window keeps every child where it was from its right edge,
    // where a mirrored window starts, as the English one keeps them from its left.
    void mirroredButtonAndResizing()
    {
        const ApplicationDirection rightToLeft(Qt::RightToLeft);
        fMain window;
        QCOMPARE(window.cmdAbout->geometry(), QRect(2, 119, 29, 32));
        QCOMPARE(window.childAt(window.cmdAbout->geometry().center()), window.cmdAbout);
        window.show();
        window.resize(404, 200);
        QCOMPARE(window.cmdAbout->geometry(), QRect(102, 119, 29, 32));
        QCOMPARE(window.sDays->geometry(), QRect(109, 119, 155, 15));
        QCOMPARE(qobject_cast<FittedLabel *>(window.sDays)->Room(), QRect(131, 119, 133, 15));
        window.resize(304, 154);
        QCOMPARE(window.cmdAbout->geometry(), QRect(2, 119, 29, 32));
    }

    // The direction can also arrive after the window is made (a translation
    // installed later is announced by a posted event): it mirrors then, and back.
    void followsALaterDirection()
    {
        fMain window;
        {
            const ApplicationDirection rightToLeft(Qt::RightToLeft);
            QCOMPARE(window.cmdAbout->geometry(), QRect(2, 119, 29, 32));
            QCOMPARE(window.Label1[0]->geometry(), QRect(254, 7, 36, 15));
            QCOMPARE(window.lToday->alignment(), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
        }
        QCOMPARE(window.cmdAbout->geometry(), QRect(273, 119, 29, 32));
        QCOMPARE(window.Label1[0]->geometry(), QRect(14, 7, 36, 15));
        QCOMPARE(qobject_cast<FittedLabel *>(window.lToday)->Room(), QRect(63, 0, 225, 28));
        QCOMPARE(window.lToday->alignment(), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    }

    void buttonAndTimer()
    {
        const fMain window;
        QCOMPARE(window.cmdAbout->text(), u"?"_s);
        QCOMPARE(window.cmdAbout->geometry(), QRect(273, 119, 29, 32));
        QCOMPARE(window.cmdAbout->font().pointSizeF(), 18.0);
        QVERIFY(window.cmdAbout->font().bold());
        QVERIFY(window.cmdAbout->isDefault());
        // Drawn above the figure rows it overlaps: the last child is on top.
        QCOMPARE(window.childAt(window.cmdAbout->geometry().center()), window.cmdAbout);
        QCOMPARE(window.TimerPeriod(), 0);
        QVERIFY(!window.Timer1->isActive());
#ifdef Q_OS_LINUX
        // Made on the system's clock, Timer1 aims at the wall clock's seconds.
        QVERIFY(window.Timer1->UsesKernelTimer());
#endif
    }

    void frame()
    {
        const fMain window;
        QCOMPARE(window.windowTitle(), u"Counting till 2000"_s);
        QCOMPARE(window.size(), QSize(304, 154));
        const Qt::WindowFlags flags = window.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.palette().color(QPalette::Window), window.palette().color(QPalette::Button));
        QCOMPARE(window.palette().color(QPalette::WindowText), window.palette().color(QPalette::ButtonText));
    }

    void identity()
    {
        SetProgramIdentity();
        QCOMPARE(QApplication::organizationName(), u"Pellmoor"_s);
        QCOMPARE(QApplication::applicationName(), u"Orlavo Counter"_s);
        QCOMPARE(QApplication::applicationVersion(), u"9999.9999.9999"_s);
        QCOMPARE(QApplication::desktopFileName(), u"example.pellmoor.OrlavoCounter"_s);
        // The sizes a title bar draws, until the window has shown its first picture.
        QCOMPARE(QApplication::windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        fMain window;
        QCOMPARE(window.windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Then every size a title bar or dock of a scaled screen asks for.
        QTRY_COMPARE(QApplication::windowIcon().availableSizes(), EveryIconSize);
        QCOMPARE(window.windowIcon().availableSizes(), EveryIconSize);
    }

    void escapeDoesNotClose()
    {
        fMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
    }

    void resizingMovesNothing()
    {
        fMain window;
        window.show();
        const QRect before = window.sDays->geometry();
        window.resize(500, 300);
        QCOMPARE(window.sDays->geometry(), before);
        window.resize(200, 100);
        QCOMPARE(window.sDays->geometry(), before);
    }

    void loadFillsEveryText()
    {
        FixedClock clock;
        fMain window(clock, Locale(u"en_US"_s));
        window.Form_Load();
        QCOMPARE(window.lToday->text(), WithAmPmGap(u"4/14/98 11:17:13 AM"_s));
        QCOMPARE(window.lSeconds->text(), u"000,054,132,167"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(window.lSeconds)->text(QAccessible::Name),
                 u"54132167 seconds till 2000"_s);
        QCOMPARE(window.sSeconds->text(), u"54,132,167"_s);
        QCOMPARE(window.sMinutes->text(), u"902,203"_s);
        QCOMPARE(window.sHours->text(), u"15,037"_s);
        QCOMPARE(window.sDays->text(), u"627"_s);
        QCOMPARE(window.sMonths->text(), u"21"_s);
        QCOMPARE(window.TimerPeriod(), 1000);
        QVERIFY(window.Timer1->isActive());
        QVERIFY(!window.HasEnded());
    }

    void tickIsArmedForTheNextSecond_data()
    {
        QTest::addColumn<int>("millisecond");
        QTest::addColumn<int>("interval");
        QTest::newRow("on the second") << 0 << 1000;
        QTest::newRow("four tenths in") << 400 << 600;
        QTest::newRow("just before the next") << 999 << 1;
    }
    void tickIsArmedForTheNextSecond()
    {
        QFETCH(int, millisecond);
        QFETCH(int, interval);
        FixedClock clock;
        clock.SetTo(clock().addMSecs(millisecond));
        fMain window(clock, Locale(u"en_US"_s));
        window.Form_Load();
        QCOMPARE(window.Timer1->interval(), interval);
    }

    void tickOnAnInjectedClockWaitsTheInterval()
    {
        // Aimed at the system's wall clock, a tick due in 1998 would come at
        // once and again at every turn of the event loop.
        FixedClock clock;
        clock.SetTo(clock().addMSecs(400));
        fMain window(clock, Locale(u"en_US"_s));
        QVERIFY(!window.Timer1->UsesKernelTimer());
        window.Form_Load();
        QSignalSpy ticks(window.Timer1, &SecondAlarm::timeout);
        QTest::qWait(200);
        QCOMPARE(ticks.count(), 0);
        QVERIFY(ticks.wait(1000));
    }

    void earlyTickWaitsOutTheSecond()
    {
        FixedClock clock;
        clock.SetTo(clock().addMSecs(400));
        int refreshes = 0;
        const auto countedSettings = [&refreshes] {
            ++refreshes;
            return TestSupport::SettingsFor(u"en_US"_s);
        };
        fMain window(clock, countedSettings);
        window.Form_Load();
        QCOMPARE(refreshes, 1);

        // The clock was set back: the tick due at 11:17:14 finds 11:17:13.700.
        window.Timer1->stop();
        clock.SetTo(clock().addMSecs(300));
        QVERIFY(QMetaObject::invokeMethod(&window, "Timer1_Timer"));
        QCOMPARE(refreshes, 1);
        QVERIFY(window.Timer1->isActive());
        QCOMPARE(window.Timer1->interval(), 300);

        clock.SetTo(clock().addMSecs(300));
        QVERIFY(QMetaObject::invokeMethod(&window, "Timer1_Timer"));
        QCOMPARE(refreshes, 2);
        QCOMPARE(window.lToday->text(), WithAmPmGap(u"4/14/98 11:17:14 AM"_s));
        QCOMPARE(window.Timer1->interval(), 1000);
    }

    void tickPaintsTheChangedLabelsAtOnce()
    {
        FixedClock clock;
        fMain window(clock, Locale(u"en_US"_s));
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Timer1->stop();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        PaintLog log;
        for (QWidget *label : std::initializer_list<QWidget *>{window.lToday, window.lSeconds, window.sSeconds,
                                                               window.sMinutes, window.sMonths})
            label->installEventFilter(&log);
        clock.SetTo(clock().addSecs(1));
        QVERIFY(QMetaObject::invokeMethod(&window, "Timer1_Timer"));
        // Painted within the tick, before the event loop turns, and only what changed.
        QCOMPARE(log.painted, (QStringList{u"lToday"_s, u"lSeconds"_s, u"sSeconds"_s}));
    }

    void ticksRefresh()
    {
        FixedClock clock;
        fMain window(clock, Locale(u"de_DE"_s));
        window.Form_Load();
        clock.SetTo(QDateTime({1999, 12, 31}, {23, 0, 0, 998}));
        // The tick was armed at the load, for 1002 ms later.
        QTRY_COMPARE_WITH_TIMEOUT(window.sSeconds->text(), u"3.600"_s, 2000);
        QCOMPARE(window.lToday->text(), u"31.12.99 23:00:00"_s);
    }

    void returnAndEnterClickTheButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused"); // the child with the focus, or none
        QTest::newRow("Return, headline") << int(Qt::Key_Return) << u"lSeconds"_s;
        QTest::newRow("keypad Enter, headline") << int(Qt::Key_Enter) << u"lSeconds"_s;
        QTest::newRow("Return, figure line") << int(Qt::Key_Return) << u"sDays"_s;
        QTest::newRow("Return, button") << int(Qt::Key_Return) << u"cmdAbout"_s;
        QTest::newRow("keypad Enter, button") << int(Qt::Key_Enter) << u"cmdAbout"_s;
        QTest::newRow("Return, no child") << int(Qt::Key_Return) << QString();
    }
    void returnAndEnterClickTheButton()
    {
        QFETCH(int, key);
        QFETCH(QString, focused);
        FixedClock clock;
        fMain window(clock, Locale(u"en_US"_s));
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The headline has the focus first, so that a screen reader says the count at once.
        QCOMPARE(QApplication::focusWidget(), window.lSeconds);
        QWidget *target = &window;
        if (!focused.isEmpty()) {
            target = window.findChild<QWidget *>(focused);
            target->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), target);
        } else {
            QApplication::focusWidget()->clearFocus();
        }
        KeyPressWatch watch;
        qApp->installEventFilter(&watch);

        // The clock moves on while the message is open; dismissing it refreshes at once.
        const auto seen = WhenMessageBoxOpens([&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), u"About Orlavo Counter"_s);
            clock.SetTo(QDateTime({1999, 12, 31}, {23, 59, 59}));
        });
        window.Timer1->stop();
        const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, Qt::Key(key), keypad);
        QVERIFY(*seen);
        QCOMPARE(watch.pressed.value(0), key);
        QCOMPARE(window.sSeconds->text(), u"1"_s);
        QCOMPARE(window.TimerPeriod(), 1000);
        QVERIFY(window.Timer1->isActive());
    }

    // A key that assistive technology keeps (keypad Enter is Orca's "where
    // am I") is the screen reader's alone: no About message.
    void keysKeptByAssistiveTechnologyOpenNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void keysKeptByAssistiveTechnologyOpenNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        fMain window(FixedClock(), Locale(u"en_US"_s));
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        KeyPressWatch watch;
        watch.keep = true;
        qApp->installEventFilter(&watch);
        QSignalSpy clicks(window.cmdAbout, &QPushButton::clicked);
        // Should a message open after all, it is closed again, so that the test ends.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(50);

        QTest::keyClick(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyClick(window.lSeconds, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyClick(window.cmdAbout, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(watch.pressed, (QList<int>{key, key, key}));
        QCOMPARE(clicks.count(), 0);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
