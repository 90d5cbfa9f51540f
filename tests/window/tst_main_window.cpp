#include "fmain.h"
#include "message_box_driver.h"
#include "program_identity.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A clock the test sets by hand.
struct HandClock {
    std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>(QDate(1998, 4, 14), QTime(11, 17, 13));
    Countdown::Clock AsClock() const
    {
        return [now = now] { return *now; };
    }
};

fMain::SettingsSource Locale(const QString &name)
{
    return [name] { return Countdown::RegionalSettings::FromLocale(QLocale(name)); };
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

// Columns from the left where `picture` is not `background`; -1 when blank.
int FirstInkColumn(const QImage &picture, QRgb background)
{
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

bool MirrorsLeftToRight(const QImage &picture)
{
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = left; x <= right; ++x) {
            if (picture.pixel(x, y) != picture.pixel(left + right - x, y))
                return false;
        }
    }
    return true;
}

QWidget *Child(const fMain &window, const QString &name, int label1Index)
{
    if (label1Index >= 0)
        return window.Label1[label1Index];
    return window.findChild<QWidget *>(name);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void children_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");  // Label1's index, -1 for the others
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
        QTest::newRow("Today caption") << u"Label1"_s << 0 << u"Today:"_s << QRect(14, 7, 36, 15) << 8.25 << true << false << left;
        QTest::newRow("lToday") << u"lToday"_s << -1 << u"00 NoMonth 1999"_s << QRect(63, 7, 155, 15) << 8.25 << false << true << left;
        QTest::newRow("lSeconds") << u"lSeconds"_s << -1 << u"seconds till 2000"_s << QRect(14, 28, 274, 36) << 24.0 << false << true
                                  << int(Qt::AlignHCenter | Qt::AlignTop);
        QTest::newRow("Seconds caption") << u"Label1"_s << 1 << u"Seconds:"_s << QRect(56, 77, 64, 15) << 8.25 << true << false << left;
        QTest::newRow("sSeconds") << u"sSeconds"_s << -1 << figure << QRect(140, 77, 155, 15) << 8.25 << false << true << left;
        QTest::newRow("Minutes caption") << u"Label1"_s << 2 << u"Minutes:"_s << QRect(56, 91, 64, 15) << 8.25 << true << false << left;
        QTest::newRow("sMinutes") << u"sMinutes"_s << -1 << figure << QRect(140, 91, 155, 15) << 8.25 << false << true << left;
        QTest::newRow("Hours caption") << u"Label1"_s << 5 << u"Hours:"_s << QRect(56, 105, 64, 15) << 8.25 << true << false << left;
        QTest::newRow("sHours") << u"sHours"_s << -1 << figure << QRect(140, 105, 155, 15) << 8.25 << false << true << left;
        QTest::newRow("Days caption") << u"Label1"_s << 3 << u"Days:"_s << QRect(56, 119, 64, 15) << 8.25 << true << false << left;
        QTest::newRow("sDays") << u"sDays"_s << -1 << figure << QRect(140, 119, 155, 15) << 8.25 << false << true << left;
        QTest::newRow("Months caption") << u"Label1"_s << 4 << u"Months:"_s << QRect(56, 133, 64, 15) << 8.25 << true << false << left;
        QTest::newRow("sMonths") << u"sMonths"_s << -1 << figure << QRect(140, 133, 155, 15) << 8.25 << false << true << left;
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
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->textFormat(), Qt::PlainText);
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

    // The hourglass over the window, the arrow with its hourglass over the
    // button: both 32 x 32, navy and white, pointing from the top-left pixel.
    void pointers_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("hourglass");
        QTest::addColumn<QRgb>("hotSpotColour");
        QTest::newRow("window") << u"window"_s << true << qRgb(0, 0, 0x80);
        QTest::newRow("button") << u"cmdAbout"_s << false << qRgb(0xff, 0xff, 0xff);
    }
    void pointers()
    {
        QFETCH(QString, over);
        QFETCH(bool, hourglass);
        QFETCH(QRgb, hotSpotColour);
        const fMain window;
        const QCursor cursor = over == u"window" ? window.cursor() : window.cmdAbout->cursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(32, 32));
        QCOMPARE(picture.pixel(0, 0), hotSpotColour);
        // An hourglass is the same mirrored; an arrow is not.
        QCOMPARE(MirrorsLeftToRight(picture), hourglass);
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (qAlpha(picture.pixel(x, y)) != 0)
                    colours << picture.pixel(x, y);
            }
        }
        QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0x80), qRgb(0xff, 0xff, 0xff)}));
    }

    // A right-to-left text starts at the left of its label, as every other does.
    void rightToLeftTextStartsAtTheLeft()
    {
        HandClock clock;
        fMain window(clock.AsClock(), Locale(u"ar_EG"_s));
        window.Form_Load();
        QVERIFY(window.lToday->text().isRightToLeft());
        QImage picture(window.lToday->size(), QImage::Format_RGB32);
        window.lToday->render(&picture);
        const int start = FirstInkColumn(picture, window.lToday->palette().color(QPalette::Window).rgb());
        QVERIFY2(start >= 0 && start <= 3, qPrintable(QString::number(start)));
    }

    // A screen reader hears each figure with its caption, the headline and
    // the button by what they are.
    void accessibleNamesAndRelations()
    {
        const fMain window;
        const auto named = [](QWidget *widget) { return QAccessible::queryAccessibleInterface(widget); };
        QCOMPARE(named(window.lSeconds)->text(QAccessible::Name), u"Seconds till 2000"_s);
        QCOMPARE(named(window.cmdAbout)->text(QAccessible::Name), u"About Orlavo Counter"_s);
        QCOMPARE(window.cmdAbout->text(), u"?"_s);
        const std::array<std::pair<QLabel *, int>, 6> figures{{{window.lToday, 0},
                                                               {window.sSeconds, 1},
                                                               {window.sMinutes, 2},
                                                               {window.sHours, 5},
                                                               {window.sDays, 3},
                                                               {window.sMonths, 4}}};
        for (const auto &[figure, captionIndex] : figures) {
            QAccessibleInterface *caption = named(window.Label1[captionIndex]);
            const auto labelledBy = named(figure)->relations(QAccessible::Label);
            QCOMPARE(labelledBy.size(), 1);
            QCOMPARE(labelledBy.first().first, caption);
            const auto labelFor = caption->relations(QAccessible::Labelled);
            QCOMPARE(labelFor.size(), 1);
            QCOMPARE(labelFor.first().first, named(figure));
            // Linked without a shortcut, so no key takes the focus to a label.
            QCOMPARE(figure->focusPolicy(), Qt::NoFocus);
        }
        QVERIFY(named(window.lSeconds)->relations(QAccessible::Label).isEmpty());
    }

    // A new colour scheme while the program runs: the window takes the new
    // button face, not the window colour.
    void followsTheColourScheme()
    {
        const QPalette original = QApplication::palette();
        fMain window;
        window.show();
        QPalette scheme = original;
        scheme.setColor(QPalette::Button, QColor(0x20, 0x30, 0x40));
        scheme.setColor(QPalette::ButtonText, QColor(0xf0, 0xe0, 0xd0));
        scheme.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        scheme.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
        QApplication::setPalette(scheme);
        // Windows hear of it through a posted event.
        QTRY_COMPARE(window.palette().color(QPalette::Window), QColor(0x20, 0x30, 0x40));
        QCOMPARE(window.palette().color(QPalette::WindowText), QColor(0xf0, 0xe0, 0xd0));
        QCOMPARE(window.lToday->palette().color(QPalette::Window), QColor(0x20, 0x30, 0x40));
        QImage picture(window.size(), QImage::Format_RGB32);
        window.render(&picture);
        QCOMPARE(QColor(picture.pixel(window.width() - 2, 2)), QColor(0x20, 0x30, 0x40));
        QApplication::setPalette(original);
        QTRY_COMPARE(window.palette().color(QPalette::Window), original.color(QPalette::Button));
    }

    void identity()
    {
        SetProgramIdentity();
        QCOMPARE(QApplication::organizationName(), u"Pellmoor"_s);
        QCOMPARE(QApplication::applicationName(), u"Orlavo Counter"_s);
        QCOMPARE(QApplication::applicationVersion(), u"9999.9999.9999"_s);
        QCOMPARE(QApplication::desktopFileName(), u"example.pellmoor.OrlavoCounter"_s);
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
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
        HandClock clock;
        fMain window(clock.AsClock(), Locale(u"en_US"_s));
        window.Form_Load();
        QCOMPARE(window.lToday->text(), u"4/14/98 11:17:13 AM"_s);
        QCOMPARE(window.lSeconds->text(), u"000,054,132,167"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(window.lSeconds)->text(QAccessible::Description),
                 u"000,054,132,167"_s);
        QCOMPARE(window.sSeconds->text(), u"54,132,167"_s);
        QCOMPARE(window.sMinutes->text(), u"902,203"_s);
        QCOMPARE(window.sHours->text(), u"15,037"_s);
        QCOMPARE(window.sDays->text(), u"627"_s);
        QCOMPARE(window.sMonths->text(), u"21"_s);
        QCOMPARE(window.TimerPeriod(), 1000);
        QVERIFY(window.Timer1->isActive());
        QVERIFY(!window.HasEnded());
    }

    void tickLandsJustAfterTheSecond_data()
    {
        QTest::addColumn<int>("millisecond");
        QTest::addColumn<int>("interval");
        QTest::newRow("on the second") << 0 << 1002;
        QTest::newRow("four tenths in") << 400 << 602;
        QTest::newRow("just before the next") << 999 << 3;
    }
    void tickLandsJustAfterTheSecond()
    {
        QFETCH(int, millisecond);
        QFETCH(int, interval);
        HandClock clock;
        *clock.now = clock.now->addMSecs(millisecond);
        fMain window(clock.AsClock(), Locale(u"en_US"_s));
        window.Form_Load();
        QCOMPARE(window.Timer1->interval(), interval);
        QCOMPARE(window.Timer1->timerType(), Qt::PreciseTimer);
    }

    void ticksRefresh()
    {
        HandClock clock;
        fMain window(clock.AsClock(), Locale(u"de_DE"_s));
        window.Form_Load();
        *clock.now = QDateTime({1999, 12, 31}, {23, 0, 0, 998});
        // The tick was armed at the load, for 1002 ms later.
        QTRY_COMPARE_WITH_TIMEOUT(window.sSeconds->text(), u"3.600"_s, 2000);
        QCOMPARE(window.lToday->text(), u"31.12.99 23:00:00"_s);
    }

    void returnAndEnterClickTheButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void returnAndEnterClickTheButton()
    {
        QFETCH(int, key);
        HandClock clock;
        fMain window(clock.AsClock(), Locale(u"en_US"_s));
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The clock moves on while the message is open; dismissing it refreshes at once.
        const auto seen = WhenMessageBoxOpens([&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), u"About Orlavo Counter"_s);
            *clock.now = QDateTime({1999, 12, 31}, {23, 59, 59});
        });
        window.Timer1->stop();
        QTest::keyClick(&window, Qt::Key(key));
        QVERIFY(*seen);
        QCOMPARE(window.sSeconds->text(), u"1"_s);
        QCOMPARE(window.TimerPeriod(), 1000);
        QVERIFY(window.Timer1->isActive());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
