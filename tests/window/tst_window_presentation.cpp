#include "fixed_clock.h"
#include "fmain.h"
#include "locale_settings.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// How the window looks and what it tells a screen reader: pointers, the
// direction of its texts, its colours, accessible names and relations.
namespace {

fMain::SettingsSource Locale(const QString &name)
{
    return [name] { return TestSupport::SettingsFor(name); };
}

// The first column from the left that is not all `background`; -1 when blank.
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

} // namespace

class WindowPresentationTest : public QObject {
    Q_OBJECT

private slots:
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
        fMain window(TestSupport::FixedClock(), Locale(u"ar_EG"_s));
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
        fMain window(TestSupport::FixedClock(), Locale(u"de_DE"_s));
        window.Form_Load();
        const auto named = [](QWidget *widget) { return QAccessible::queryAccessibleInterface(widget); };
        // A main window, whose title a screen reader reads out.
        QCOMPARE(named(&window)->role(), QAccessible::Window);
        QCOMPARE(named(&window)->text(QAccessible::Name), u"Counting till 2000"_s);
        QCOMPARE(named(window.lSeconds)->text(QAccessible::Name), u"000.054.132.167 seconds till 2000"_s);
        QCOMPARE(named(window.lSeconds)->text(QAccessible::Description), QString());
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

};

QTEST_MAIN(WindowPresentationTest)
#include "tst_window_presentation.moc"
