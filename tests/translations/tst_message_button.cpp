// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages.h"
#include "translators.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTranslator>
#include <memory>

using namespace Qt::StringLiterals;

// The messages' OK button in every shipped language: in Qt's own words where
// Qt ships a translation that has them, else in the program's, and never the
// English Qt falls back to when no translation has the button.
class MessageButtonTest : public QObject {
    Q_OBJECT

private slots:
    void okInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : QString::fromLatin1(ORLAVO_LANGUAGES).split(u','))
            QTest::newRow(qPrintable(language)) << language;
    }
    void okInTheLanguage()
    {
        QFETCH(QString, language);
        // Chosen by its own name, as a user's LANGUAGE names it.
        QCOMPARE(InstallTranslators(*qApp, {language}), language);
        const QTranslator *own = nullptr;
        const QTranslator *qts = nullptr;
        for (const QTranslator *translator : qApp->findChildren<QTranslator *>())
            (translator->filePath().startsWith(u":/i18n/"_s) ? own : qts) = translator;
        QVERIFY(own);

        // Qt's generic theme names the button in the first context, its
        // GNOME and GTK themes in the second.
        for (const auto &[context, source] : {std::pair{"QPlatformTheme", "OK"}, std::pair{"QGnomeTheme", "&OK"}}) {
            const QString ownWords = own->translate(context, source);
            QVERIFY2(!ownWords.isEmpty(),
                     qPrintable(u"%1 has no words for %2's \"%3\""_s.arg(language, QLatin1StringView(context),
                                                                         QLatin1StringView(source))));
            const QString qtsWords = qts ? qts->translate(context, source) : QString();
            QCOMPARE(QCoreApplication::translate(context, source), qtsWords.isEmpty() ? ownWords : qtsWords);
        }
        const std::unique_ptr<QMessageBox> about(CreateAboutMessage(nullptr));
        QCOMPARE(about->button(QMessageBox::Ok)->text(), QCoreApplication::translate("QPlatformTheme", "OK"));
    }

    void cleanup()
    {
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

QTEST_MAIN(MessageButtonTest)
#include "tst_message_button.moc"
