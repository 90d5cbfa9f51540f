// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// One translatable text as Read() gathers it: started at its message element, filled in by source,
// and stored only once its translation element ends. The context is kept with the source because
// the same source may occur in several contexts.
struct Message {
    QString context;
    QString source;
    bool finished = false;
    // Never empty once stored: a message without plural forms has one entry, which is an empty
    // string if nothing is translated.
    QStringList translations; // one, or one per plural form
};

struct TranslationFile {
    QString language;
    QList<Message> messages; // those the sources still have
    // Empty when the file was read to its end. Otherwise messages may hold just the part read
    // before the error.
    QString error;
};

// Walks the start elements in document order and relies on that order: a context's name comes
// before its messages, and a source before its translation.
TranslationFile Read(const QString &path)
{
    TranslationFile file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        file.error = u"cannot read "_s + path;
        return file;
    }
    QXmlStreamReader xml(&input);
    QString context;
    Message message;
    bool kept = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"TS") {
            file.language = xml.attributes().value(u"language"_s).toString();
        } else if (name == u"context") {
            // Cleared so that a context without a name does not pass its messages off as the
            // previous context's.
            context.clear();
        } else if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            // Starts from an empty list, or the previous message's plural forms would be added to
            // this one's.
            message = {context, {}, false, {}};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"translation") {
            const QStringView type = xml.attributes().value(u"type"_s);
            message.finished = type.isEmpty();
            // Entries given up stay in a file under these types. Kept here, they would count as
            // texts the sources lack and fail holdTheSourcesTexts().
            kept = type != u"vanished" && type != u"obsolete";
            // A numerus message holds one <numerusform> per plural form.
            QString text;
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
                if (xml.isStartElement() && xml.name() == u"numerusform")
                    message.translations << xml.readElementText();
                else if (xml.isCharacters())
                    text += xml.text();
            }
            // For a plural message the text gathered is only the white space between its forms, so
            // it is used only when there were no forms.
            if (message.translations.isEmpty())
                message.translations << text;
            if (kept)
                file.messages << message;
        }
    }
    if (xml.hasError())
        file.error = u"%1: %2"_s.arg(path, xml.errorString());
    return file;
}

QStringList ShippedLanguages()
{
    // Nothing is trimmed: "de,fr" gives two languages, while "de, fr" would look for a file named
    // with a space.
    return QString::fromLatin1(ORLAVO_LANGUAGES).split(u',');
}

QString PathOf(const QString &language)
{
    return QStringLiteral(TRANSLATIONS_DIR) + u"/orlavo-counter_"_s + language + u".ts"_s;
}

// The placeholders of a text (%1, %2, %n, %L1), sorted.
QStringList Placeholders(const QString &text)
{
    // The L is part of the match, so "%L1" and "%1" count as different. Sorting lets a translation
    // reorder "%1 %2" as "%2 %1", but repeats count: "%1 %1" does not equal "%1".
    static const QRegularExpression placeholder(u"%L?(\\d+|n)"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// The language attribute a file's name asks for. lrelease takes the plural
// rules from it and reads no glibc modifier, so the files named with one
// (the names the desktop's keys use) say it as lrelease and Qt read it.
QString AttributeFor(const QString &language)
{
    if (language == u"sr@latin")
        return u"sr_Latn"_s;
    if (language == u"ca@valencia")
        return u"ca_ES@valencia"_s;
    return language;
}

void AddLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : ShippedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

} // namespace

// The shipped translation files: readable, for the language their name says,
// complete, every placeholder kept, and holding exactly the texts the
// sources have.
class TranslationFilesTest : public QObject {
    Q_OBJECT

private slots:
    void complete_data() { AddLanguageRows(); }
    void complete()
    {
        QFETCH(QString, language);
        const TranslationFile file = Read(PathOf(language));
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        QCOMPARE(file.language, AttributeFor(language));
        QStringList unfinished;
        for (const Message &message : file.messages) {
            if (!message.finished || message.translations.contains(QString()))
                unfinished << message.context + u": "_s + message.source;
        }
        QVERIFY2(unfinished.isEmpty(), qPrintable(u"unfinished: "_s + unfinished.join(u" | "_s)));
    }

    void placeholdersKept_data() { AddLanguageRows(); }
    void placeholdersKept()
    {
        QFETCH(QString, language);
        const TranslationFile file = Read(PathOf(language));
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        QStringList lost;
        for (const Message &message : file.messages) {
            for (const QString &translation : message.translations) {
                // Empty translations are left to complete(). Each plural form is compared on its
                // own, so a singular that drops %n is reported.
                if (!translation.isEmpty() && Placeholders(translation) != Placeholders(message.source))
                    lost << u"\"%1\" as \"%2\""_s.arg(message.source, translation);
            }
        }
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u" | "_s)));
    }

    // lupdate finds in the sources exactly the texts the files hold: a text
    // added, changed or given up without the files following fails here.
    void holdTheSourcesTexts()
    {
        // lupdate writes a new file here, so the shipped ones stay untouched and no old entries
        // are merged in.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString fresh = scratch.filePath(u"fresh.ts"_s);
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(LUPDATE),
                      {u"@"_s + QStringLiteral(SOURCES_LIST), u"-locations"_s, u"none"_s, u"-ts"_s, fresh});
        // Also false when lupdate could not be started.
        QVERIFY(lupdate.waitForFinished(30000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());
        const auto textsOf = [](const TranslationFile &file) {
            QStringList texts;
            for (const Message &message : file.messages)
                texts << message.context + u": "_s + message.source;
            // Sorted, so the order of messages does not matter, though their number does.
            texts.sort();
            return texts;
        };
        const QStringList inSources = textsOf(Read(fresh));
        // Without this, a run that found no texts would match files that hold none.
        QVERIFY(!inSources.isEmpty());
        for (const QString &language : ShippedLanguages()) {
            const QStringList inFile = textsOf(Read(PathOf(language)));
            QVERIFY2(inFile == inSources,
                     qPrintable(u"%1: the file holds\n  %2\nthe sources\n  %3\n(cmake --build --target "
                                u"update_translations brings the files up to date)"_s.arg(
                                    language, inFile.join(u"\n  "_s), inSources.join(u"\n  "_s))));
        }
    }
};

// No application object is needed: waitForFinished() blocks without an event loop.
QTEST_APPLESS_MAIN(TranslationFilesTest)
#include "tst_translation_files.moc"
