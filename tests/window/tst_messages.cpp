// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_direction.h"
#include "fixed_clock.h"
#include "fmain.h"
#include "locale_settings.h"
#include "message_box_driver.h"
#include "messages.h"
#include "program_identity.h"
#include "second_alarm.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using TestSupport::FixedClock;

fMain::SettingsSource English()
{
    return [] { return TestSupport::SettingsFor(u"en_US"_s); };
}

int VisibleMessageBoxes()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<QMessageBox *>(widget) && widget->isVisible();
    return count;
}

// Why a laid-out box does not read right to left: its icon right of its
// text and its button at its left, as the desktop mirrors them. Empty when it does.
QString NotMirrored(const QMessageBox &box)
{
    const auto *icon = box.findChild<QLabel *>(u"qt_msgboxex_icon_label"_s);
    const auto *text = box.findChild<QLabel *>(u"qt_msgbox_label"_s);
    const QAbstractButton *ok = box.button(QMessageBox::Ok);
    if (!icon || !text || !ok)
        return u"not a message box as Qt makes it"_s;
    if (!box.isRightToLeft())
        return u"laid out left to right"_s;
    if (icon->geometry().left() <= text->geometry().right())
        return u"icon at x %1, left of the text, which ends at %2"_s.arg(icon->x()).arg(text->geometry().right());
    if (const int button = ok->mapTo(&box, ok->rect().center()).x(); button >= box.width() / 2)
        return u"button centred at x %1 of %2"_s.arg(button).arg(box.width());
    // Each line is a paragraph of its own, whose direction its first strong
    // letter decides: one read left to right stands at the left.
    for (const QString &line : text->text().split(u"\r\n"_s)) {
        if (!line.isRightToLeft())
            return u"the line \"%1\" reads left to right"_s.arg(line);
    }
    return {};
}

} // namespace

class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    // Ending the program leaves Qt's quit flag raised, which would make every
    // later message box return at once; a turn of the main loop lowers it.
    void cleanup()
    {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("About") << AboutMessageText()
                               << u"Orlavo Counter\r\nIdrisel, Pellmoor, Netherlands\r\norlavo@pellmoor.example"_s;
        QTest::newRow("arrival") << ArrivalMessageText()
                                 << u"Orlavo has arrived.\r\nThe year of Aquarius.\r\nComputers aren't that fond of "
                                    u"water.\r\nExperiencing beserk PC problems?\r\nPellmoor NL\r\n"
                                    u"orlavo@pellmoor.example"_s;
        QTest::newRow("unreadable moment")
            << UnreadableMomentText(u"1998 11:17:13 MMMM"_s, u"en_US"_s)
            << u"The date and time \"1998 11:17:13 MMMM\" cannot be read back under the regional settings en_US, so "
               u"Orlavo Counter cannot count down and ends."_s;
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void aboutBox()
    {
        QWidget window;
        const std::unique_ptr<QMessageBox> box(CreateAboutMessage(&window));
        QCOMPARE(box->windowTitle(), u"About Orlavo Counter"_s);
        QCOMPARE(box->text(), AboutMessageText());
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(box->parentWidget(), &window);
    }

    void arrivalBox()
    {
        const std::unique_ptr<QMessageBox> box(CreateArrivalMessage());
        QCOMPARE(box->windowTitle(), u"Orlavo"_s);
        QCOMPARE(box->text(), ArrivalMessageText());
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // What the user reads: plain text, each line on a line of its own,
    // never markup that runs the lines together.
    void shownAsPlainLines_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("About") << true
                               << QStringList{u"Orlavo Counter"_s, u"Idrisel, Pellmoor, Netherlands"_s,
                                              u"orlavo@pellmoor.example"_s};
        QTest::newRow("arrival") << false
                                 << QStringList{u"Orlavo has arrived."_s,
                                                u"The year of Aquarius."_s,
                                                u"Computers aren't that fond of water."_s,
                                                u"Experiencing beserk PC problems?"_s,
                                                u"Pellmoor NL"_s,
                                                u"orlavo@pellmoor.example"_s};
    }
    void shownAsPlainLines()
    {
        QFETCH(bool, about);
        QFETCH(QStringList, lines);
        const std::unique_ptr<QMessageBox> box(about ? CreateAboutMessage(nullptr) : CreateArrivalMessage());
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text().split(u"\r\n"_s), lines);

        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Laid out, the label is as high as its lines, one under the other.
        const int lineHeight = label->fontMetrics().lineSpacing();
        const int laidOutLines = (label->height() + lineHeight / 2) / lineHeight;
        QVERIFY2(laidOutLines == lines.size(),
                 qPrintable(u"%1 px high: %2 lines of %3 px, not %4"_s.arg(label->height())
                                .arg(laidOutLines)
                                .arg(lineHeight)
                                .arg(lines.size())));
    }

    // Qt mirrors a message box made while the application reads right to
    // left: the About message, which the window opens, and the two the
    // program shows on its own.
    void mirroredAbout()
    {
        const ApplicationDirection rightToLeft(Qt::RightToLeft);
        fMain window(FixedClock(), English());
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Timer1->stop();
        QString fault = u"not seen"_s;
        const auto seen = WhenMessageBoxOpens([&](QMessageBox *box) { fault = NotMirrored(*box); });
        window.cmdAbout->click();
        QVERIFY(*seen);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    void mirroredOwnBoxes_data()
    {
        QTest::addColumn<bool>("arrival"); // else the unreadable moment's
        QTest::newRow("arrival") << true;
        QTest::newRow("unreadable moment") << false;
    }
    void mirroredOwnBoxes()
    {
        QFETCH(bool, arrival);
        const ApplicationDirection rightToLeft(Qt::RightToLeft);
        const std::unique_ptr<QMessageBox> box(
            arrival ? CreateArrivalMessage() : CreateUnreadableMomentMessage(u"1998 11:17:13 MMMM"_s, u"ar_EG"_s));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QString fault = NotMirrored(*box);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void arrivalHidesTheWindowAndEnds()
    {
        fMain window(FixedClock(QDateTime({2000, 1, 1}, {0, 0})), English());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool hiddenWhileShown = false;
        const auto seen = WhenMessageBoxOpens([&](QMessageBox *box) {
            hiddenWhileShown = !window.isVisible();
            QCOMPARE(box->windowTitle(), u"Orlavo"_s);
        });
        window.Form_Load();
        QVERIFY(*seen);
        QVERIFY(hiddenWhileShown);
        QCOMPARE(window.sSeconds->text(), u"0"_s);
        QVERIFY(window.HasEnded());
        QCOMPARE(window.ExitCode(), 0);
        QVERIFY(!window.Timer1->isActive());
    }

    void messageBeforeTheWindowCarriesEveryIconSize()
    {
        SetProgramIdentity();
        fMain window(FixedClock(QDateTime({2000, 1, 1}, {0, 0})), English());
        QList<QSize> sizes;
        const auto seen = WhenMessageBoxOpens([&](QMessageBox *box) { sizes = box->windowIcon().availableSizes(); });
        window.Form_Load();
        QVERIFY(*seen);
        QCOMPARE(sizes,
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128),
                               QSize(256, 256)}));
    }

    void arrivalOnATickLeavesTheTimerStopped()
    {
        FixedClock clock(QDateTime({1999, 12, 31}, {23, 59, 59, 500}));
        fMain window(clock, English());
        window.Form_Load();
        clock.SetTo(QDateTime({2000, 1, 1}, {0, 0}));
        const auto seen = WhenMessageBoxOpens([](QMessageBox *) {});
        QVERIFY(QMetaObject::invokeMethod(&window, "Timer1_Timer"));
        QVERIFY(*seen);
        QVERIFY(window.HasEnded());
        QVERIFY(!window.Timer1->isActive());
    }

    void ticksDuringTheArrivalShowNoSecondMessage()
    {
        const QDateTime late({2001, 1, 1}, {0, 0});
        FixedClock clock(late);
        fMain window(clock, English());
        int mostBoxesOpen = 0;
        QStringList figures;
        const auto seen = WhenMessageBoxOpens([&](QMessageBox *) {
            // Should a tick open a message of its own, it is counted and
            // dismissed here, so that the test goes on to fail.
            QTimer watch;
            connect(&watch, &QTimer::timeout, [&] {
                mostBoxesOpen = std::max(mostBoxesOpen, VisibleMessageBoxes());
                if (VisibleMessageBoxes() > 1)
                    qobject_cast<QMessageBox *>(QApplication::activeModalWidget())->button(QMessageBox::Ok)->click();
            });
            watch.start(5);
            // Ticks go on inside the message's event loop, each on a clock
            // past the moment the tick was due, so each one refreshes.
            for (int tick = 1; tick <= 3; ++tick) {
                clock.SetTo(late.addSecs(tick));
                window.Timer1->start(0);
                QTest::qWait(30);
                figures << window.sSeconds->text();
            }
            mostBoxesOpen = std::max(mostBoxesOpen, VisibleMessageBoxes());
        });
        window.Form_Load();
        QVERIFY(*seen);
        QCOMPARE(mostBoxesOpen, 1);
        QCOMPARE(figures, (QStringList{u"-31,622,401"_s, u"-31,622,402"_s, u"-31,622,403"_s}));
        QVERIFY(window.HasEnded());
    }

    void unreadableTextEndsWithAClearMessage()
    {
        // A time format whose text cannot be read back: no figures from it.
        fMain window(FixedClock(), [] {
            Countdown::RegionalSettings settings = TestSupport::SettingsFor(u"en_US"_s);
            settings.shortDateFormat = u"yyyy"_s;
            settings.longTimeFormat = u"HH:mm:ss MMMM"_s;
            return settings;
        });
        QString message;
        const auto seen = WhenMessageBoxOpens([&](QMessageBox *box) { message = box->text(); });
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"cannot be read back"_s));
        window.Form_Load();
        QVERIFY(*seen);
        QVERIFY2(message.contains(u"\"1998 11:17:13 MMMM\""_s), qPrintable(message));
        QVERIFY(message.contains(u"en_US"_s));
        QCOMPARE(window.sSeconds->text(), u"000.000.000.000"_s);
        QVERIFY(window.HasEnded());
        QCOMPARE(window.ExitCode(), 1);
    }

    void targetPassingDuringTheAboutMessage()
    {
        FixedClock clock(QDateTime({1999, 12, 31}, {23, 59, 58}));
        fMain window(clock, English());
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Timer1->stop(); // no tick comes while the About message is open

        QStringList titles;
        const auto about = WhenMessageBoxOpens([&](QMessageBox *box) {
            titles << box->windowTitle();
            clock.SetTo(QDateTime({2000, 1, 1}, {0, 0, 1}));
            // Dismissing About refreshes, which finds the target passed.
            WhenMessageBoxOpens([&](QMessageBox *arrival) { titles << arrival->windowTitle(); });
        });
        window.cmdAbout->click();
        QVERIFY(*about);
        QCOMPARE(titles, (QStringList{u"About Orlavo Counter"_s, u"Orlavo"_s}));
        QVERIFY(window.HasEnded());
    }
};

QTEST_MAIN(MessagesTest)
#include "tst_messages.moc"
