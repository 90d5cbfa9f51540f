#include "all_locales.h"
#include "fitted_label.h"
#include "fmain.h"
#include "moment_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drawn this far inside a larger picture, a label's text shows where its ink
// would go if nothing cut it.
constexpr int Margin = 40;

QRect InkOf(const QImage &picture, QRgb background)
{
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x] != background)
                ink |= QRect(x, y, 1, 1);
        }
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

// Why the label's text is not wholly inside it, or not placed as the layout
// says (left-aligned, the headline centred); empty when all is well.
QString Misfit(const QLabel *label)
{
    const auto *fitted = qobject_cast<const FittedLabel *>(label);
    if (!fitted)
        return u"not a fitted label"_s;
    const QRect area(QPoint(Margin, Margin), label->contentsRect().size());
    const QRgb background = qRgb(255, 255, 255);
    QImage picture(area.size() + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    fitted->DrawShownText(painter, area);
    painter.end();
    const QRect ink = InkOf(picture, background);
    const QString where = u"%1 \"%2\": ink %3,%4 %5x%6 in %7x%8"_s.arg(label->objectName(), label->text())
                              .arg(ink.left() - Margin).arg(ink.top() - Margin).arg(ink.width()).arg(ink.height())
                              .arg(area.width()).arg(area.height());
    if (ink.isEmpty())
        return label->text().isEmpty() ? QString() : where + u": nothing drawn"_s;
    if (!area.contains(ink))
        return where + u": cut"_s;
    const int before = ink.left() - area.left();
    const int after = area.right() - ink.right();
    if (label->alignment() & Qt::AlignHCenter) {
        if (std::abs(before - after - SideBearingDifference(fitted->ShownText(), fitted->ShownFont())) > 2)
            return where + u": not centred"_s;
    } else if (before > 3) {
        return where + u": not at the left"_s;
    }
    return {};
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
        for (const QLabel *label : m_window->findChildren<QLabel *>()) {
            if (const QString misfit = Misfit(label); !misfit.isEmpty())
                misfits << misfit;
        }
        return misfits;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("ORLAVO_EXPECT_NO_COMIC_FONTS")) {
            const QStringList families = QFontDatabase::families();
            QVERIFY(!families.contains(u"Comic Neue"_s) && !families.contains(u"Comic Sans MS"_s));
        }
        m_window = std::make_unique<fMain>([now = m_now] { return *now; },
                                           [locale = m_locale] {
                                               return Countdown::RegionalSettings::FromLocale(*locale);
                                           });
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

    // In every locale, at the worked example and at the locale's widest
    // moment, every text lies wholly inside its label, where it belongs.
    void everyLocaleFits_data() { AddAllLocaleRows(); }
    void everyLocaleFits()
    {
        QFETCH(QLocale, locale);
        *m_locale = locale;
        QStringList misfits = MisfitsAt(QDateTime({1998, 4, 14}, {11, 17, 13}));
        misfits << MisfitsAt(WidestMoment(Countdown::RegionalSettings::FromLocale(locale), m_window->lToday->font()));
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; "_s)));
    }
};

QTEST_MAIN(LabelFitTest)
#include "tst_label_fit.moc"
