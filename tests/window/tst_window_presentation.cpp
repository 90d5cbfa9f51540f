// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_direction.h"
#include "fitted_label.h"
#include "fixed_clock.h"
#include "fmain.h"
#include "locale_settings.h"
#include "moment_text.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextDocument>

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

// The last column from the left that is not all `background`; -1 when blank.
int LastInkColumn(const QImage &picture, QRgb background)
{
    for (int x = picture.width() - 1; x >= 0; --x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) != background)
                return x;
        }
    }
    return -1;
}

// The date line at the worked example under `settings`, in a window of the
// application's direction.
struct DateLine {
    std::unique_ptr<fMain> window;
    const TextLine *shown = nullptr;
    qsizetype dateLength = 0; // the date's text; one blank, then the time's
};

DateLine ShowDateLine(const Countdown::RegionalSettings &settings)
{
    DateLine line{std::make_unique<fMain>(TestSupport::FixedClock(), [settings] { return settings; })};
    line.window->Form_Load();
    line.shown = &qobject_cast<const FittedLabel *>(line.window->lToday)->ShownLine();
    // The date as the line writes it, in the locale's calendar: the line with a time that writes nothing.
    Countdown::RegionalSettings dateOnly = settings;
    dateOnly.longTimeFormat.clear();
    const QString date = Countdown::MomentReader(dateOnly).MomentText(TestSupport::WorkedExample.date(), {}).chopped(1);
    if (line.shown->Text().startsWith(date + u' '))
        line.dateLength = date.size();
    return line;
}

// Why the date and the time do not stand in the order a reader of the
// line's direction reads them (the date first), or a number's digits do
// not stand left to right, as numbers read in every script. (Adlam's and
// N'Ko's digits are letters that read right to left to the bidirectional
// algorithm, not numbers.) Empty when all is well.
QString MisreadOrder(const DateLine &line, Qt::LayoutDirection direction)
{
    const TextLine &shown = *line.shown;
    const QString &text = shown.Text();
    if (line.dateLength == 0)
        return u"\"%1\" does not start with the date"_s.arg(text);
    const QRectF date = shown.Ink(0, line.dateLength);
    const QRectF time = shown.Ink(line.dateLength + 1, text.size() - line.dateLength - 1);
    const bool dateFirst = direction == Qt::RightToLeft ? date.left() >= time.right() : date.right() <= time.left();
    if (!dateFirst) {
        return u"\"%1\": date at x %2 to %3, time at %4 to %5"_s.arg(text)
            .arg(date.left())
            .arg(date.right())
            .arg(time.left())
            .arg(time.right());
    }
    qsizetype previousDigit = -1, previousLength = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        const qsizetype length = QChar::requiresSurrogates(c) ? 2 : 1;
        const QChar::Direction kind = QChar::direction(c);
        if (kind != QChar::DirEN && kind != QChar::DirAN) {
            previousDigit = -1;
        } else {
            if (previousDigit >= 0 && shown.Ink(previousDigit, previousLength).left() >= shown.Ink(i, length).left())
                return u"\"%1\": the digit at %2 stands left of the one before it"_s.arg(text).arg(i);
            previousDigit = i;
            previousLength = length;
        }
        i += length;
    }
    return {};
}

QList<QLocale> RightToLeftLocales()
{
    QList<QLocale> locales;
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        if (locale.textDirection() == Qt::RightToLeft)
            locales << locale;
    }
    return locales;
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

    // The date line reads as a paragraph in its locale's direction, whatever
    // the window's: in Persian the date right of the time although no letter
    // says so. The line stands beside its caption: at the left of its label
    // in a window laid out left to right, at the right in a mirrored one.
    void dateLineDirection_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<Qt::LayoutDirection>("paragraph");
        QTest::newRow("fa_IR") << u"fa_IR"_s << false << Qt::RightToLeft;
        QTest::newRow("fa_IR, mirrored") << u"fa_IR"_s << true << Qt::RightToLeft;
        QTest::newRow("he_IL") << u"he_IL"_s << false << Qt::RightToLeft;
        QTest::newRow("ar_EG, mirrored") << u"ar_EG"_s << true << Qt::RightToLeft;
        QTest::newRow("de_DE") << u"de_DE"_s << false << Qt::LeftToRight;
        QTest::newRow("en_US, mirrored") << u"en_US"_s << true << Qt::LeftToRight;
    }
    void dateLineDirection()
    {
        QFETCH(QString, locale);
        QFETCH(bool, mirrored);
        QFETCH(Qt::LayoutDirection, paragraph);
        const ApplicationDirection direction(mirrored ? Qt::RightToLeft : Qt::LeftToRight);
        const DateLine line = ShowDateLine(TestSupport::SettingsFor(locale));
        QCOMPARE(line.shown->Direction(), paragraph);
        const QString misread = MisreadOrder(line, paragraph);
        QVERIFY2(misread.isEmpty(), qPrintable(misread));

        QLabel *label = line.window->lToday;
        QImage picture(label->size(), QImage::Format_RGB32);
        label->render(&picture);
        const QRgb background = label->palette().color(QPalette::Window).rgb();
        const int first = FirstInkColumn(picture, background);
        const int last = LastInkColumn(picture, background);
        const int gap = mirrored ? picture.width() - 1 - last : first;
        QVERIFY2(first >= 0 && gap <= 3,
                 qPrintable(u"ink from x %1 to %2 of %3"_s.arg(first).arg(last).arg(picture.width())));
    }

    // In every locale that writes right to left, in either window, the date
    // stands right of the time and each number reads left to right.
    void rightToLeftDateLinesReadDateFirst_data()
    {
        QTest::addColumn<QLocale>("locale");
        const QList<QLocale> locales = RightToLeftLocales();
        QVERIFY(locales.size() > 40);
        for (const QLocale &locale : locales)
            QTest::newRow(qPrintable(locale.name() + u' ' + QLocale::scriptToCode(locale.script()))) << locale;
    }
    void rightToLeftDateLinesReadDateFirst()
    {
        QFETCH(QLocale, locale);
        for (const Qt::LayoutDirection window : {Qt::LeftToRight, Qt::RightToLeft}) {
            const ApplicationDirection direction(window);
            const QString misread
                = MisreadOrder(ShowDateLine(Countdown::RegionalSettings::FromLocale(locale)), Qt::RightToLeft);
            QVERIFY2(misread.isEmpty(), qPrintable(misread));
        }
    }

    // A screen reader hears each figure with its caption, the headline and
    // the button by what they are.
    void accessibleNamesAndRelations()
    {
        fMain window(TestSupport::FixedClock(), Locale(u"de_DE"_s));
        window.Form_Load();
        // As a screen reader meets it: shown (Qt 6.11 names a window by the
        // title its platform window has).
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto named = [](QWidget *widget) { return QAccessible::queryAccessibleInterface(widget); };
        // A main window, whose title a screen reader reads out.
        QCOMPARE(named(&window)->role(), QAccessible::Window);
        QCOMPARE(named(&window)->text(QAccessible::Name), u"Counting till 2000"_s);
        QCOMPARE(named(window.lSeconds)->text(QAccessible::Name), u"54132167 seconds till 2000"_s);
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
            // Linked without a shortcut, so no key but Tab takes the focus to a label.
            QCOMPARE(figure->focusPolicy(), Qt::TabFocus);
        }
        QVERIFY(named(window.lSeconds)->relations(QAccessible::Label).isEmpty());
        // The date line is heard as shown.
        QCOMPARE(named(window.lToday)->text(QAccessible::Name), window.lToday->text());
        QCOMPARE(named(window.lToday)->role(), QAccessible::StaticText);
    }

    // What a screen reader gets for each figure, by name and by any text
    // interface, is one number in the locale's digits, without the groups and
    // padding zeros the screen shows: a voice reads "54,132,167" or "٥٤٬١٣٢٬١٦٧"
    // as three numbers and the padded headline digit by digit.
    void spokenFigures_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QStringList>("figures"); // headline, seconds, minutes, hours, days, months
        const QStringList western{u"54132167"_s, u"54132167"_s, u"902203"_s, u"15037"_s, u"627"_s, u"21"_s};
        for (const QString &name : {u"en_US"_s, u"de_DE"_s, u"ru_RU"_s, u"hi_IN"_s, u"ja_JP"_s, u"zh_TW"_s})
            QTest::newRow(qPrintable(name)) << name << western;
        QTest::newRow("ar_EG") << u"ar_EG"_s
                               << QStringList{u"٥٤١٣٢١٦٧"_s, u"٥٤١٣٢١٦٧"_s, u"٩٠٢٢٠٣"_s, u"١٥٠٣٧"_s, u"٦٢٧"_s, u"٢١"_s};
        QTest::newRow("fa_IR") << u"fa_IR"_s
                               << QStringList{u"۵۴۱۳۲۱۶۷"_s, u"۵۴۱۳۲۱۶۷"_s, u"۹۰۲۲۰۳"_s, u"۱۵۰۳۷"_s, u"۶۲۷"_s, u"۲۱"_s};
    }
    void spokenFigures()
    {
        QFETCH(QString, localeName);
        QFETCH(QStringList, figures);
        fMain window(TestSupport::FixedClock(), Locale(localeName));
        window.Form_Load();
        const std::array<QLabel *, 6> labels{window.lSeconds, window.sSeconds, window.sMinutes,
                                             window.sHours,   window.sDays,    window.sMonths};
        const QString separator = QLocale(localeName).groupSeparator();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QAccessibleInterface *figure = QAccessible::queryAccessibleInterface(labels[i]);
            const QString expected = i == 0 ? figures[0] + u" seconds till 2000"_s : figures[int(i)];
            QCOMPARE(figure->text(QAccessible::Name), expected);
            if (QAccessibleTextInterface *text = figure->textInterface())
                QCOMPARE(text->text(0, text->characterCount()), expected);
        }
        // The screen keeps the padded headline and the grouped figures.
        QVERIFY(window.lSeconds->text().contains(separator));
        QVERIFY(window.sSeconds->text().contains(separator));
        QCOMPARE(window.lSeconds->text().size(), 12 + 3 * separator.size());
    }

    // Tab goes from the headline, where the focus starts, to the date line,
    // through the figure lines in screen order to the button and round
    // again; Shift+Tab the other way.
    void tabVisitsTheFigures()
    {
        fMain window(TestSupport::FixedClock(), Locale(u"en_US"_s));
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<QWidget *> order{window.lSeconds, window.lToday,  window.sSeconds, window.sMinutes, window.sHours,
                                     window.sDays,    window.sMonths, window.cmdAbout, window.lSeconds};
        QList<QWidget *> visited{QApplication::focusWidget()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited, order);
        QList<QWidget *> back{QApplication::focusWidget()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back.prepend(QApplication::focusWidget());
        }
        QCOMPARE(back, order);
        // Shown, focused and given new figures, no label keeps the text
        // document QLabel makes for selecting, which costs a layout at every
        // change and at start-up.
        window.Form_Load();
        for (QWidget *visitedWidget : std::as_const(visited))
            QVERIFY2(!visitedWidget->findChild<QTextDocument *>(), qPrintable(visitedWidget->objectName()));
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
