// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: writes the desktop entry or the metainfo with the
// translations of their texts that the program's translations carry, each
// after the English line or paragraph it translates (Comment[de]=...,
// <summary xml:lang="de">..., <p xml:lang="de">...). A translation that is
// missing or the same as the English adds nothing.
// Usage: translate_desktop_files TEMPLATE OUTPUT TRANSLATION.qm...

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr char Context[] = "DesktopFiles";

// The texts of the desktop entry and the metainfo that have translations;
// every translatable line of the two files must carry one of them.
const char *const TranslatableTexts[] = {
    //: The program's name in menus and software centres (desktop entry Name, metainfo name).
    //: A name: keep "Orlavo Counter" as it is.
    QT_TRANSLATE_NOOP("DesktopFiles", "Orlavo Counter"),
    //: What the program is, shown with its name in menus (desktop entry GenericName).
    //: 2000 is the year counted down to.
    QT_TRANSLATE_NOOP("DesktopFiles", "Countdown to 2000"),
    //: The menu entry's tooltip (desktop entry Comment).
    QT_TRANSLATE_NOOP("DesktopFiles", "Count down the seconds, minutes, hours, days and months to 1 January 2000"),
    //: Words a menu's search finds the program by (desktop entry Keywords): each ends with
    //: a semicolon, no spaces around them. Keeping the English words as well helps.
    QT_TRANSLATE_NOOP("DesktopFiles", "countdown;millennium;2000;timer;"),
    //: The one line under the program's name in software centres (metainfo summary).
    QT_TRANSLATE_NOOP("DesktopFiles", "Count down to the year 2000"),
    //: The first paragraph of the program's description in software centres (metainfo
    //: description). The figures are the counts of the window; "regional formats" are the
    //: desktop's settings for the way dates, times and numbers are written.
    QT_TRANSLATE_NOOP("DesktopFiles",
                      "Orlavo Counter shows, in one small window, how many seconds, minutes, hours, days and months "
                      "remain until 1 January 2000, 00:00:00 local time. The figures change with every second of the "
                      "clock and follow your regional formats for dates, times and digit grouping."),
    //: The second paragraph of the description in software centres (metainfo description):
    //: once 2000 has come, the window gives way to the arrival message ("Orlavo has arrived.").
    QT_TRANSLATE_NOOP("DesktopFiles",
                      "When the moment arrives, or when the program is started after it, the window makes way for one "
                      "message that announces the new year."),
};

struct Translation {
    QString language; // as in the file names and the desktop's keys: de, pt_BR, sr@latin
    std::unique_ptr<QTranslator> translator;
};

// Locales that read a shipped translation of another name, as the program
// picks it for them, but that the desktop's lookups would not find under
// that name: GLib and KDE try a key's full locale, then its language alone,
// so pt_AO finds only [pt], and zh_HK and zh_MO find nothing of zh_TW's.
struct Alias {
    const char *locale;
    const char *translation;
};
constexpr Alias Aliases[] = {{"pt", "pt_PT"}, {"zh_HK", "zh_TW"}, {"zh_MO", "zh_TW"}, {"zh_SG", "zh_CN"}};

bool HasTranslations(const QString &text)
{
    return std::any_of(std::begin(TranslatableTexts), std::end(TranslatableTexts),
                       [&](const char *known) { return text == QLatin1StringView(known); });
}

// The language of a translation file, from its name: orlavo-counter_pt_BR.qm
// is pt_BR. The name, not the file's language, since lrelease wants that
// without glibc's modifiers (sr_Latn for sr@latin) and the desktop with them.
QString LanguageOfFile(const QString &file)
{
    const QString name = QFileInfo(file).completeBaseName();
    return name.mid(name.indexOf(u'_') + 1);
}

// The translations, and for each alias not shipped on its own the translator
// of the translation it reads; sorted by language.
bool Load(const QStringList &files, std::vector<Translation> &translations)
{
    for (const QString &file : files) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(file)) {
            std::fprintf(stderr, "translate_desktop_files: cannot read %s\n", qUtf8Printable(file));
            return false;
        }
        translations.push_back({LanguageOfFile(file), std::move(translator)});
    }
    const auto shipped = [&](const QString &language) {
        return std::any_of(translations.begin(), translations.end(),
                           [&](const Translation &each) { return each.language == language; });
    };
    for (const Alias &alias : Aliases) {
        const QString translation = QString::fromLatin1(alias.translation);
        if (shipped(QString::fromLatin1(alias.locale)) || !shipped(translation))
            continue;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(files.filter(u"_"_s + translation + u".qm"_s).constFirst()))
            return false;
        translations.push_back({QString::fromLatin1(alias.locale), std::move(translator)});
    }
    std::sort(translations.begin(), translations.end(),
              [](const Translation &a, const Translation &b) { return a.language < b.language; });
    return true;
}

// The lines of `source` as they stand, then one line per language whose
// translation differs; `translated` writes the line for a language.
template <typename Write>
bool Translate(const QStringList &lines, const QString &source, const std::vector<Translation> &translations,
               QStringList &out, Write translated)
{
    if (!HasTranslations(source)) {
        std::fprintf(stderr, "translate_desktop_files: \"%s\" has no translations: add it to the texts in %s\n",
                     qUtf8Printable(source), __FILE__);
        return false;
    }
    out << lines;
    const QByteArray key = source.toUtf8();
    for (const Translation &each : translations) {
        const QString text = each.translator->translate(Context, key.constData());
        if (!text.isEmpty() && text != source)
            out << translated(each.language, text);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: translate_desktop_files TEMPLATE OUTPUT TRANSLATION.qm...\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    std::vector<Translation> translations;
    if (!Load(arguments.mid(3), translations))
        return 1;

    QFile input(arguments.at(1));
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "translate_desktop_files: cannot read %s\n", qUtf8Printable(input.fileName()));
        return 1;
    }
    const bool metainfo = input.fileName().endsWith(u".xml");
    // A desktop entry's Key=text, a metainfo's one-line <name> and <summary>,
    // and the description's paragraphs, which may span lines: the text is
    // the paragraph's words with single spaces between them.
    static const QRegularExpression desktopLine(u"^(?<key>Name|GenericName|Comment|Keywords)=(?<text>.*)$"_s);
    static const QRegularExpression metainfoLine(u"^(?<indent>\\s*)<(?<tag>name|summary)>(?<text>[^<]*)</\\k<tag>>$"_s);
    static const QRegularExpression paragraphStart(u"^(?<indent>\\s*)<p>"_s);

    const QStringList lines = QString::fromUtf8(input.readAll()).split(u'\n');
    QStringList out;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const QString &line = lines.at(at);
        bool translated = true;
        if (const QRegularExpressionMatch paragraph = paragraphStart.match(line); metainfo && paragraph.hasMatch()) {
            qsizetype end = at;
            while (end < lines.size() && !lines.at(end).contains(u"</p>"))
                ++end;
            if (end == lines.size()) {
                std::fprintf(stderr, "translate_desktop_files: a paragraph in line %lld has no end\n",
                             static_cast<long long>(at + 1));
                return 1;
            }
            const QStringList paragraphLines = lines.mid(at, end - at + 1);
            const QString text = paragraphLines.join(u' ').remove(u"<p>"_s).remove(u"</p>"_s).simplified();
            translated = Translate(paragraphLines, text, translations, out,
                                   [&](const QString &language, const QString &words) {
                                       return u"%1<p xml:lang=\"%2\">%3</p>"_s.arg(paragraph.captured(u"indent"),
                                                                                   language, words.toHtmlEscaped());
                                   });
            at = end;
        } else if (const QRegularExpressionMatch match = (metainfo ? metainfoLine : desktopLine).match(line);
                   match.hasMatch()) {
            translated = metainfo
                ? Translate({line}, match.captured(u"text"), translations, out,
                            [&](const QString &language, const QString &text) {
                                return u"%1<%2 xml:lang=\"%3\">%4</%2>"_s.arg(
                                    match.captured(u"indent"), match.captured(u"tag"), language, text.toHtmlEscaped());
                            })
                : Translate({line}, match.captured(u"text"), translations, out,
                            [&](const QString &language, const QString &text) {
                                return u"%1[%2]=%3"_s.arg(match.captured(u"key"), language, text);
                            });
        } else {
            out << line;
        }
        if (!translated)
            return 1;
    }

    QFile output(arguments.at(2));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(out.join(u'\n').toUtf8()) < 0
        || !output.flush()) {
        std::fprintf(stderr, "translate_desktop_files: cannot write %s\n", qUtf8Printable(output.fileName()));
        return 1;
    }
    return 0;
}
