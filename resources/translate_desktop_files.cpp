// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: writes the desktop entry or the metainfo with the
// translations of their texts that the program's translations carry, each
// after the English line it translates (Comment[de]=..., <summary
// xml:lang="de">...). A translation that is missing or the same as the
// English adds nothing.
// Usage: translate_desktop_files TEMPLATE OUTPUT TRANSLATION.qm...

#include <QCoreApplication>
#include <QFile>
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
    QString language; // as in the file names: de, pt_BR
    std::unique_ptr<QTranslator> translator;
};

bool HasTranslations(const QString &text)
{
    return std::any_of(std::begin(TranslatableTexts), std::end(TranslatableTexts),
                       [&](const char *known) { return text == QLatin1StringView(known); });
}

// The line as it stands, then one line per language whose translation differs.
// `line` matches `pattern`, whose group "text" is the English text; `translated`
// writes the line for a language.
template <typename Write>
bool Translate(const QString &line, const QRegularExpressionMatch &match, const std::vector<Translation> &translations,
               QStringList &out, Write translated)
{
    const QString source = match.captured(u"text");
    if (!HasTranslations(source)) {
        std::fprintf(stderr, "translate_desktop_files: \"%s\" has no translations: add it to the texts in %s\n",
                     qUtf8Printable(source), __FILE__);
        return false;
    }
    out << line;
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
    for (const QString &file : arguments.mid(3)) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(file)) {
            std::fprintf(stderr, "translate_desktop_files: cannot read %s\n", qUtf8Printable(file));
            return 1;
        }
        const QString language = translator->language();
        translations.push_back({language, std::move(translator)});
    }
    std::sort(translations.begin(), translations.end(),
              [](const Translation &a, const Translation &b) { return a.language < b.language; });

    QFile input(arguments.at(1));
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "translate_desktop_files: cannot read %s\n", qUtf8Printable(input.fileName()));
        return 1;
    }
    const bool metainfo = input.fileName().endsWith(u".xml");
    // A desktop entry's Key=text, or a metainfo's one-line <name> and <summary>.
    static const QRegularExpression desktopLine(u"^(?<key>Name|GenericName|Comment|Keywords)=(?<text>.*)$"_s);
    static const QRegularExpression metainfoLine(u"^(?<indent>\\s*)<(?<tag>name|summary)>(?<text>[^<]*)</\\k<tag>>$"_s);

    QStringList out;
    for (const QString &line : QString::fromUtf8(input.readAll()).split(u'\n')) {
        const QRegularExpressionMatch match = (metainfo ? metainfoLine : desktopLine).match(line);
        if (!match.hasMatch()) {
            out << line;
            continue;
        }
        const bool translated = metainfo
            ? Translate(line, match, translations, out,
                        [&](const QString &language, const QString &text) {
                            return u"%1<%2 xml:lang=\"%3\">%4</%2>"_s.arg(
                                match.captured(u"indent"), match.captured(u"tag"), language, text.toHtmlEscaped());
                        })
            : Translate(line, match, translations, out, [&](const QString &language, const QString &text) {
                  return u"%1[%2]=%3"_s.arg(match.captured(u"key"), language, text);
              });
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
