// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application_direction.h"
#include "fitted_label.h"
#include "fixed_clock.h"
#include "fmain.h"
#include "locale_settings.h"
#include "translators.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// The room the window's title has in its title bar: the window is 304 px
// wide, less the close box and its margin (38 px) on both sides of a centred
// title. Title bars use a bold font of about 11 pt; the test's font, DejaVu
// Sans, is as wide as the title fonts of Debian's desktops get.
constexpr qreal TitleRoom = 304 - 2 * 38;
constexpr qreal TitlePointSize = 11;

QStringList ShippedLanguages()
{
    return QString::fromLatin1(ORLAVO_LANGUAGES).split(u',');
}

} // namespace

// Every shipped translation's captions in their places at full size, whole,
// in the window as it is built; and the title within its title bar.
class TranslatedFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("ORLAVO_EXPECT_NO_COMIC_FONTS")) {
            const QStringList families = QFontDatabase::families();
            QVERIFY(!families.contains(u"Comic Neue"_s) && !families.contains(u"Comic Sans MS"_s));
        }
    }

    void captionsAndTitleFit_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : ShippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void captionsAndTitleFit()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY2(translator.load(u":/i18n/orlavo-counter_"_s + language), qPrintable(language));
        // A translation with no entry finished yet has nothing to install.
        QCoreApplication::installTranslator(&translator);
        // Mirrored where the language reads right to left, as the start-up lays it out.
        const ApplicationDirection direction(LayoutDirectionOf(language));
        // The regional formats of the language's own country, as its users have them.
        const fMain window(TestSupport::FixedClock(), [language] { return TestSupport::SettingsFor(language); });
        QCoreApplication::removeTranslator(&translator);

        QStringList misfits;
        for (const QLabel *caption : window.Label1) {
            const auto *label = qobject_cast<const FittedLabel *>(caption);
            if (label->ShownFont().pointSizeF() < label->font().pointSizeF())
                misfits << u"\"%1\" shrunk to %2 pt"_s.arg(label->text()).arg(label->ShownFont().pointSizeF());
            else if (label->ShownText() != label->text())
                misfits << u"\"%1\" cut to \"%2\""_s.arg(label->text(), label->ShownText());
        }
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setPointSizeF(TitlePointSize);
        titleFont.setBold(true);
        const qreal titleWidth = QFontMetricsF(titleFont).horizontalAdvance(window.windowTitle());
        if (titleWidth > TitleRoom)
            misfits << u"title \"%1\" %2 px wide"_s.arg(window.windowTitle()).arg(titleWidth);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; "_s)));
    }
};

QTEST_MAIN(TranslatedFitTest)
#include "tst_translated_fit.moc"
