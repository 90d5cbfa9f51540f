// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "all_locales.h"
#include "fitted_label.h"
#include "fmain.h"
#include "moment_text.h"
#include "text_item_recorder.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Drawn this far inside a larger picture, a label's text shows where its ink
// would go if nothing cut it: into the room around the label, too.
constexpr int Margin = 100;

QRect InkOf(const QImage &picture, QRgb background)
{
    const QList<QRgb> blank(picture.width(), background);
    const auto isInk = [background](QRgb pixel) { return pixel != background; };
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const auto *end = row + picture.width();
        if (std::memcmp(row, blank.constData(), picture.width() * sizeof(QRgb)) == 0)
            continue;
        const auto *first = std::find_if(row, end, isInk);
        const auto last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(row), isInk);
        ink |= QRect(int(first - row), y, int(last.base() - first), 1);
    }
    return ink;
}

// How much further the ink of `text` stands in from the start of its advance
// than from its end: what a text centred by its advance leaves unequal on its
// two sides (an Arabic-Indic zero is a small dot in the middle of its place).
int SideBearingDifference(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(text);
    const QRgb background = qRgb(255, 255, 255);
    QImage picture(int(std::ceil(advance)) + 2 * Margin, int(std::ceil(metrics.height())) + 2 * Margin,
                   QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.drawText(QPointF(Margin, Margin + metrics.ascent()), text);
    painter.end();
    const QRect ink = InkOf(picture, background);
    const qreal startBearing = ink.left() - Margin;
    const qreal endBearing = Margin + advance - (ink.right() + 1);
    return int(std::lround(startBearing - endBearing));
}

// Whether the window is mirrored, as for a language read right to left:
// then every text stands against the right of its label, and its free room
// lies towards the left.
bool Mirrored()
{
    return QGuiApplication::isRightToLeft();
}

QPoint ContentsOrigin(const QLabel &label)
{
    return label.pos() + label.contentsRect().topLeft();
}

// The ink of what `draw` paints into a picture that stands for the label's
// contents rectangle, in the coordinates of the label's parent.
template <typename Draw>
QRect InkInWindow(const QLabel &label, Draw draw)
{
    const QRgb background = qRgb(255, 255, 255);
    const QRect area(QPoint(Margin, Margin), label.contentsRect().size());
    QImage picture(area.size() + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    draw(painter, area);
    painter.end();
    const QRect ink = InkOf(picture, background);
    return ink.isEmpty() ? ink : ink.translated(ContentsOrigin(label) - area.topLeft());
}

QRect DrawnInk(const FittedLabel &label)
{
    return InkInWindow(label, [&](QPainter &painter, const QRect &area) { label.DrawShownText(painter, area); });
}

// `text` in `font` as Qt draws it with nothing else: against the label's
// left, or right in a mirrored window (centred where the label centres), on
// the baseline the font gives a line at the top of the label.
QRect InkOnOwnBaseline(const QLabel &label, const QString &text, const QFont &font)
{
    return InkInWindow(label, [&](QPainter &painter, const QRect &area) {
        painter.setFont(font);
        const QFontMetricsF metrics(painter.font(), painter.device());
        const qreal advance = metrics.horizontalAdvance(text);
        const qreal left = (label.alignment() & Qt::AlignHCenter) ? (area.width() - advance) / 2
            : Mirrored()                                          ? area.width() - advance
                                                                  : 0;
        painter.drawText(QPointF(area.left() + left, area.top() + metrics.ascent()), text);
    });
}

QString Where(const QLabel &label, const QRect &ink)
{
    return u"%1 \"%2\": ink %3,%4 %5x%6"_s.arg(label.objectName(), label.text())
        .arg(ink.left())
        .arg(ink.top())
        .arg(ink.width())
        .arg(ink.height());
}

// What ink at `ink` (in the window) would cover that is not free to the
// label: another control (the button above the labels, wherever it lies), the
// margin where the headline ends, the window's edge, the window's part before
// the label (left of it, or right in a mirrored window). Empty when it stands
// clear of all.
QString Obstacle(const QLabel &label, const QRect &ink)
{
    const QWidget *window = label.parentWidget();
    if (!window->rect().contains(ink))
        return u"leaves the window"_s;
    if (const QLabel *headline = window->findChild<QLabel *>(u"lSeconds"_s); headline) {
        const QRect margins = headline->geometry();
        if (Mirrored() ? ink.left() < margins.left() : ink.right() > margins.right())
            return u"crosses the margin"_s;
    }
    if (Mirrored() ? ink.right() > label.geometry().right() + 1 : ink.left() < label.geometry().left() - 1)
        return u"starts before its label"_s;
    const QRegion outside = QRegion(ink).subtracted(label.geometry());
    for (const QWidget *other : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool above = qobject_cast<const QPushButton *>(other);
        if (other != &label && (above ? QRegion(ink) : outside).intersects(other->geometry()))
            return u"crosses "_s + other->objectName();
    }
    return {};
}

// Why the label's text is not wholly inside the room it may take, crosses
// another control, or is not placed as the layout says (against the left, or
// the right in a mirrored window; the headline centred); empty when all is well.
QString Misfit(const QLabel *label)
{
    const auto *fitted = qobject_cast<const FittedLabel *>(label);
    if (!fitted)
        return u"not a fitted label"_s;
    const QRect ink = DrawnInk(*fitted);
    const QString where = Where(*label, ink);
    if (ink.isEmpty())
        return label->text().isEmpty() ? QString() : where + u": nothing drawn"_s;
    if (!fitted->Room().contains(ink))
        return where + u": cut"_s;
    if (const QString obstacle = Obstacle(*label, ink); !obstacle.isEmpty())
        return where + u": "_s + obstacle;
    const QRect area = label->contentsRect().translated(label->pos());
    const int before = ink.left() - area.left();
    const int after = area.right() - ink.right();
    if (label->alignment() & Qt::AlignHCenter) {
        if (std::abs(before - after - SideBearingDifference(fitted->ShownText(), fitted->ShownFont())) > 2)
            return where + u": not centred"_s;
    } else if (Mirrored() ? after > 3 : before > 3) {
        return where + (Mirrored() ? u": not at the right"_s : u": not at the left"_s);
    }
    return {};
}

// Where the label's text stands on a baseline other than the one its shown
// font gives (what a text in that font alone stands on at the top of the
// label), although on that one its ink would stand clear of everything.
QString BaselineFault(const FittedLabel &label)
{
    // A character no installed font has is drawn as a box, which stands on
    // no font's baseline: there is nothing to judge.
    const QFontMetricsF metrics(label.ShownFont());
    for (const char32_t c : label.ShownText().toUcs4()) {
        if (!metrics.inFontUcs4(c))
            return {};
    }
    const QRect ownInk = InkOnOwnBaseline(label, label.ShownText(), label.ShownFont());
    if (!Obstacle(label, ownInk).isEmpty())
        return {};
    TextItemRecorder recorder;
    QPainter painter(&recorder);
    const QRect area = label.contentsRect();
    painter.setFont(label.ShownFont());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, u"x"_s);
    const qreal own = recorder.Items().value(0).baseline;
    recorder.Clear();
    label.DrawShownText(painter, area);
    painter.end();
    QStringList wrong;
    for (const TextItemRecorder::Item &item : recorder.Items()) {
        if (std::abs(item.baseline - own) > 0.01)
            wrong << QString::number(item.baseline - area.top());
    }
    if (wrong.isEmpty())
        return {};
    return Where(label, ownInk)
        + u": a run on baseline %1, its font's is %2"_s.arg(wrong.join(u", "_s)).arg(own - area.top());
}

// Where the label's text is drawn smaller than its font although at full
// size, on its own baseline, its ink would stand clear of everything.
QString ShrunkWithRoom(const FittedLabel &label)
{
    if (label.ShownFont().pointSizeF() >= label.font().pointSizeF())
        return {};
    const QRect full = InkOnOwnBaseline(label, label.text(), label.font());
    if (!Obstacle(label, full).isEmpty())
        return {};
    return Where(label, full)
        + u": drawn at %1 pt, though at %2 pt it has room"_s.arg(label.ShownFont().pointSizeF())
              .arg(label.font().pointSizeF());
}

// The width the label's text takes as it draws it.
qreal DrawnAdvance(const FittedLabel &label)
{
    TextItemRecorder recorder;
    QPainter painter(&recorder);
    label.DrawShownText(painter, label.contentsRect());
    painter.end();
    qreal advance = 0;
    for (const TextItemRecorder::Item &item : recorder.Items())
        advance += item.width;
    return advance;
}

// The moment whose lToday text is widest under `settings`: the longest month
// name, and the longer of the AM and PM texts.
QDateTime WidestMoment(const Countdown::RegionalSettings &settings, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const Countdown::MomentReader moments(settings);
    QDateTime widest;
    qreal widestWidth = -1;
    for (int month = 1; month <= 12; ++month) {
        for (int hour : {10, 22}) {
            const QDate date(1998, month, 28);
            const QTime time(hour, 58, 58);
            const qreal width = metrics.horizontalAdvance(moments.MomentText(date, time));
            if (width > widestWidth) {
                widestWidth = width;
                widest = QDateTime(date, time);
            }
        }
    }
    return widest;
}

} // namespace

class LabelFitTest : public QObject {
    Q_OBJECT

    std::shared_ptr<QDateTime> m_now = std::make_shared<QDateTime>();
    std::shared_ptr<QLocale> m_locale = std::make_shared<QLocale>();
    std::unique_ptr<fMain> m_window;

    QStringList MisfitsAt(const QDateTime &moment)
    {
        *m_now = moment;
        m_window->Form_Load();
        QStringList misfits;
        for (const FittedLabel *label : m_window->findChildren<FittedLabel *>()) {
            for (const QString &misfit : {Misfit(label), BaselineFault(*label), ShrunkWithRoom(*label)}) {
                if (!misfit.isEmpty())
                    misfits << misfit;
            }
        }
        return misfits;
    }

private slots:
    void initTestCase()
    {
        // The window as a language read right to left has it, mirrored.
        if (qEnvironmentVariableIsSet("ORLAVO_TEST_RIGHT_TO_LEFT"))
            QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        if (qEnvironmentVariableIsSet("ORLAVO_EXPECT_NO_COMIC_FONTS")) {
            const QStringList families = QFontDatabase::families();
            QVERIFY(!families.contains(u"Comic Neue"_s) && !families.contains(u"Comic Sans MS"_s));
        }
        m_window
            = std::make_unique<fMain>([now = m_now] { return *now; },
                                      [locale = m_locale] { return Countdown::RegionalSettings::FromLocale(*locale); });
    }

    // Without the comic fonts the window takes the system's font, never a
    // look-alike fontconfig substitutes, and the captions stay bold.
    void fontChain()
    {
        const QStringList installed = QFontDatabase::families();
        QString expected = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
        for (const QString &family : {u"Comic Neue"_s, u"Comic Sans MS"_s}) {
            if (installed.contains(family))
                expected = family;
        }
        for (const QLabel *label : m_window->findChildren<QLabel *>()) {
            const QFontInfo used(label->font());
            QCOMPARE(used.family(), expected);
            QCOMPARE(used.bold(), label->objectName() == u"Label1");
            QVERIFY(!used.italic());
        }
        QCOMPARE(QFontInfo(m_window->cmdAbout->font()).family(), expected);
    }

    void initialTextsFit()
    {
        const fMain fresh;
        QStringList misfits;
        for (const QLabel *label : fresh.findChildren<QLabel *>()) {
            if (const QString misfit = Misfit(label); !misfit.isEmpty())
                misfits << misfit;
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; "_s)));
    }

    // A text far too long for its label is drawn at the floor size and ends
    // in an ellipsis; the label still holds the whole text (screen readers).
    void tooLongATextIsElided()
    {
        QWidget window;
        window.setFont(m_window->font());
        FittedLabel label(&window);
        label.setGeometry(0, 0, 155, 15);
        const QString text = u"Dienstag, 14. April 1998 um 11 Uhr 17 Minuten und 13 Sekunden"_s;
        label.setText(text);
        QCOMPARE(label.ShownFont().pointSizeF(), FittedLabel::FloorPointSize);
        QVERIFY2(label.ShownText().endsWith(u'\u2026'), qPrintable(label.ShownText()));
        QVERIFY(text.startsWith(label.ShownText().chopped(1)));
        QCOMPARE(label.text(), text);
        QCOMPARE(Misfit(&label), QString());
        // A text that fits again is drawn whole, at the label's own size.
        label.setText(u"14.04.98"_s);
        QCOMPARE(label.ShownFont(), label.font());
        QCOMPARE(label.ShownText(), u"14.04.98"_s);
    }

    // Any label given a text far too long for it takes its room up to the
    // next control or the margin, no further, and is elided there.
    void tooLongTextsStopAtTheirRoom()
    {
        const fMain window;
        const QString text = u"Dienstag, 14. April 1998 um 11 Uhr 17 Minuten und 13 Sekunden"_s.repeated(2);
        for (FittedLabel *label : window.findChildren<FittedLabel *>()) {
            label->setText(text);
            QVERIFY2(label->ShownText().endsWith(u'\u2026'), qPrintable(label->ShownText()));
            QCOMPARE(Misfit(label), QString());
            // Elided where the free room in its rows ends, not where the label ends.
            const QRect ink = DrawnInk(*label);
            const QRect further(QPoint(Mirrored() ? ink.left() - 12 : ink.left(), label->y()),
                                QPoint(Mirrored() ? ink.right() : ink.right() + 12, label->geometry().bottom()));
            QVERIFY2(!Obstacle(*label, further).isEmpty(), qPrintable(Where(*label, ink)));
        }
    }

    // In every locale, at the worked example and at the locale's widest
    // moment, every text lies wholly inside its label or the free room beside
    // it, where it belongs, crossing no other control and not the margin; on its own font's baseline, and at full size
    // wherever the room it needs is free.
    void everyLocaleFits_data() { AddAllLocaleRows(); }
    void everyLocaleFits()
    {
        QFETCH(QLocale, locale);
        *m_locale = locale;
        QStringList misfits = MisfitsAt(QDateTime({1998, 4, 14}, {11, 17, 13}));
        misfits << MisfitsAt(WidestMoment(Countdown::RegionalSettings::FromLocale(locale), m_window->lToday->font()));
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; "_s)));
    }

    // A figure's grouping space that the font has no glyph for comes from a
    // fallback font, but as wide as the font would make it: a no-break space
    // as a space, a narrow one as the font's thin space, or a fifth of an em.
    void separatorsTakeTheFontsWidth_data()
    {
        QTest::addColumn<QLocale>("locale");
        for (const QLocale &locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString separator = locale.groupSeparator();
            if (separator.size() == 1 && separator.front().category() == QChar::Separator_Space)
                QTest::newRow(qPrintable(locale.name())) << locale;
        }
    }
    void separatorsTakeTheFontsWidth()
    {
        QFETCH(QLocale, locale);
        *m_locale = locale;
        *m_now = QDateTime({1998, 4, 14}, {11, 17, 13});
        m_window->Form_Load();
        const QChar separator = locale.groupSeparator().front();
        for (QLabel *figure : {m_window->lSeconds, m_window->sSeconds}) {
            auto *label = qobject_cast<FittedLabel *>(figure);
            const QFontMetricsF metrics(label->font());
            const QRawFont own = QRawFont::fromFont(label->font());
            const QChar like = separator == u'\u00A0' ? QChar(u' ') : QChar(u'\u2009');
            const qreal expected = own.supportsCharacter(separator) ? metrics.horizontalAdvance(separator)
                : own.supportsCharacter(like)                       ? metrics.horizontalAdvance(like)
                                                                    : own.pixelSize() / 5;
            const QString text = label->text();
            const qsizetype separators = text.count(separator);
            QVERIFY(separators >= 2);
            const qreal withSeparators = DrawnAdvance(*label);
            label->setText(QString(text).remove(separator));
            const qreal without = DrawnAdvance(*label);
            label->setText(text);
            const qreal each = (withSeparators - without) / qreal(separators);
            QVERIFY2(std::abs(each - expected) < 0.05,
                     qPrintable(u"%1 \"%2\": each separator %3 px wide, the font's %4"_s.arg(label->objectName(), text)
                                    .arg(each)
                                    .arg(expected)));
        }
    }

    // What a text draws beside its label the window paints, in the same
    // paint as the label, and paints over as soon as the text no longer
    // reaches there.
    void textBesideItsLabelIsPaintedAndCleared()
    {
        *m_locale = QLocale(u"th_TH"_s);
        *m_now = QDateTime({1998, 10, 28}, {22, 58, 58});
        fMain &window = *m_window;
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect today = window.lToday->geometry();
        const QRect headline = window.lSeconds->geometry();
        const QRect beside = Mirrored()
            ? QRect(QPoint(headline.left(), today.top()), today.bottomLeft() - QPoint(1, 0))
            : QRect(today.topRight() + QPoint(1, 0), QPoint(headline.right(), today.bottom()));
        const QRgb background = window.palette().color(QPalette::Window).rgb();
        const auto inkBeside = [&] {
            QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
            return InkOf(window.screen()->grabWindow(window.winId()).toImage().copy(beside), background);
        };
        QVERIFY2(!inkBeside().isEmpty(), qPrintable(window.lToday->text()));
        *m_locale = QLocale(u"en_US"_s);
        window.Form_Load();
        QVERIFY2(inkBeside().isEmpty(), qPrintable(window.lToday->text()));
        window.hide();
    }
};

QTEST_MAIN(LabelFitTest)
#include "tst_label_fit.moc"
