// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: LicenseRef-proprietary

#include "fixed_clock.h"
#include "fmain.h"
#include "locale_settings.h"
#include "message_box_driver.h"
#include "messages.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Turns every text it is asked for into "⟦text⟧": whatever the user then
// sees or hears without the brackets never went through tr().
class BracketingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return u"⟦"_s + QString::fromUtf8(sourceText) + u"⟧"_s;
    }
};

// Texts that are the same in every language: the program's, the maker's and
// the arrival's names, the address, the button's "?".
bool IsName(const QString &text)
{
    return QStringList{u"Orlavo Counter"_s, u"Orlavo"_s, u"Pellmoor NL"_s, ContactAddress.toString(), u"?"_s}.contains(
        text);
}

// The texts of `texts` that are neither translated nor a name.
QStringList Untranslated(const QStringList &texts)
{
    QStringList untranslated;
    for (const QString &text : texts) {
        if (!text.isEmpty() && !IsName(text) && !(text.startsWith(u"⟦") && text.endsWith(u"⟧")))
            untranslated << text;
    }
    return untranslated;
}

// What a widget shows or tells a screen reader of its own; the figures and
// the date are the count's, not words, and so is a figure line's name, its
// figure as a voice reads it.
QStringList WordsOf(const QWidget *widget)
{
    static const QRegularExpression figure(u"^\\d+$"_s);
    QStringList words{widget->accessibleDescription(), widget->toolTip(), widget->whatsThis()};
    if (!figure.match(widget->accessibleName()).hasMatch())
        words << widget->accessibleName();
    if (widget->isWindow())
        words << widget->windowTitle();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        words << button->text();
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->objectName() == u"Label1")
        words << label->text();
    return words;
}

QStringList MessageWords(const QMessageBox &box)
{
    return QStringList{box.windowTitle()} + box.text().split(u"\r\n"_s) + QStringList{box.informativeText()};
}

} // namespace

class EveryTextTranslatedTest : public QObject {
    Q_OBJECT

    BracketingTranslator m_translator;

private slots:
    void initTestCase() { QVERIFY(QCoreApplication::installTranslator(&m_translator)); }

    void window()
    {
        fMain window(TestSupport::FixedClock(), [] { return TestSupport::SettingsFor(u"en_US"_s); });
        window.Form_Load();
        QStringList words = WordsOf(&window);
        for (const QWidget *child : window.findChildren<QWidget *>())
            words << WordsOf(child);
        QVERIFY2(Untranslated(words).isEmpty(), qPrintable(Untranslated(words).join(u" | "_s)));
        // The headline's name carries its figure into the translation.
        QVERIFY2(window.lSeconds->accessibleName().contains(u"54"_s), qPrintable(window.lSeconds->accessibleName()));
    }

    void messages_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("About") << 0;
        QTest::newRow("arrival") << 1;
        QTest::newRow("unreadable moment") << 2;
    }
    void messages()
    {
        QFETCH(int, which);
        QWidget parent;
        const std::unique_ptr<QMessageBox> box(
            which == 0       ? CreateAboutMessage(&parent)
                : which == 1 ? CreateArrivalMessage()
                             : CreateUnreadableMomentMessage(u"1998 11:17:13 MMMM"_s, u"en_US"_s));
        const QStringList untranslated = Untranslated(MessageWords(*box));
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u" | "_s)));
    }

    // The line on standard error is the message's own text, translated too.
    void unreadableMomentLine()
    {
        fMain window(TestSupport::FixedClock(), [] {
            Countdown::RegionalSettings settings = TestSupport::SettingsFor(u"en_US"_s);
            settings.longTimeFormat = u"HH:mm:ss MMMM"_s;
            return settings;
        });
        const auto seen = WhenMessageBoxOpens([](QMessageBox *) {});
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^⟦The date and time .*⟧$"_s));
        window.Form_Load();
        QVERIFY(*seen);
    }
};

QTEST_MAIN(EveryTextTranslatedTest)
#include "tst_every_text_translated.moc"
