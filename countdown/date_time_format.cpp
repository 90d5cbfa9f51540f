/*
 * Splits a date-time format string into field and literal tokens and turns such tokens back into a
 * format string. TimeFormatWithoutZone uses both directions: it tokenises, takes out each zone
 * field with the punctuation that served it, and writes the rest again. The result means the same
 * as the input but may be spelled differently, because literals come back in quotes.
 */
#include "date_time_format.h"

using namespace Qt::StringLiterals;

namespace Countdown {

namespace {

// 'A' and 'a' are not in this list: an AM/PM marker may mix two letters, so the tokeniser handles
// it apart from runs of one letter.
bool IsFieldLetter(QChar c)
{
    return QStringView(u"dMyhHmszt").contains(c);
}

// The tokeniser hands over unquoted text one character at a time, so ", " becomes one token only
// through the merging here. Quoted text keeps its own token, which shields it from the trimming
// around a zone.
void AppendLiteral(QList<FormatToken> &tokens, QStringView text, bool quoted)
{
    if (!quoted && !tokens.isEmpty() && tokens.back().kind == FormatToken::Kind::Literal
        && !tokens.back().quoted) {
        tokens.back().text += text;
        return;
    }
    tokens.append(FormatToken{FormatToken::Kind::Literal, text.toString(), quoted});
}

// Accepts an index of -1 or one past the end, so callers can ask about neighbours without a bounds
// check.
bool IsUnquotedLiteral(const QList<FormatToken> &tokens, qsizetype index)
{
    return index >= 0 && index < tokens.size() && tokens[index].kind == FormatToken::Kind::Literal
        && !tokens[index].quoted;
}

// What stands beside a zone field only for its sake.
bool ServesZone(QChar c)
{
    return c.isSpace() || c == u',';
}

} // namespace

// "HH:mm 'h' t" gives the field HH, ":", the field mm, " ", the quoted "h", " " and the field t. A
// quote that is never closed runs to the end of the format.
QList<FormatToken> TokeniseDateTimeFormat(QStringView format)
{
    QList<FormatToken> tokens;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Must be tested before the quoted run below, which would take the two quotes for an
            // empty run and lose the apostrophe.
            if (i + 1 < format.size() && format[i + 1] == u'\'') {
                AppendLiteral(tokens, u"'", false);
                i += 2;
                continue;
            }
            QString quotedText;
            ++i;
            while (i < format.size()) {
                if (format[i] == u'\'') {
                    if (i + 1 < format.size() && format[i + 1] == u'\'') {
                        quotedText += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                quotedText += format[i++];
            }
            AppendLiteral(tokens, quotedText, true);
        } else if (IsFieldLetter(c)) {
            // Only the same letter in the same case continues a field, so "ddMM" splits into "dd"
            // and "MM".
            qsizetype end = i + 1;
            while (end < format.size() && format[end] == c)
                ++end;
            tokens.append(FormatToken{FormatToken::Kind::Field, format.sliced(i, end - i).toString()});
            i = end;
        } else if (c == u'A' || c == u'a') {
            const bool pair = i + 1 < format.size() && (format[i + 1] == u'P' || format[i + 1] == u'p');
            const qsizetype length = pair ? 2 : 1;
            tokens.append(FormatToken{FormatToken::Kind::Field, format.sliced(i, length).toString()});
            i += length;
        } else {
            AppendLiteral(tokens, format.sliced(i, 1), false);
            ++i;
        }
    }
    return tokens;
}

QString FormatFromTokens(const QList<FormatToken> &tokens)
{
    // Neighbouring literals go into one quoted run: two runs side by side
    // would read as an escaped quote where they meet.
    QString format;
    QString literal;
    const auto flushLiteral = [&] {
        if (literal.isEmpty())
            return;
        // An apostrophe inside a quoted run has to be doubled, or it would end the run early:
        // o'clock becomes 'o''clock'.
        literal.replace(u"'"_s, u"''"_s);
        format += u'\'' + literal + u'\'';
        literal.clear();
    };
    for (const FormatToken &token : tokens) {
        if (token.kind == FormatToken::Kind::Literal) {
            literal += token.text;
        } else {
            flushLiteral();
            format += token.text;
        }
    }
    flushLiteral();
    return format;
}

// For "HH:mm (t)" the brackets go first, leaving " " before the field and nothing after it. With
// the field gone, the blank stands at the end and is trimmed too, which gives "HH':'mm".
QString TimeFormatWithoutZone(QStringView format)
{
    QList<FormatToken> tokens = TokeniseDateTimeFormat(format);
    for (qsizetype i = 0; i < tokens.size();) {
        if (!tokens[i].IsField(u't')) {
            ++i;
            continue;
        }
        const bool hasBefore = IsUnquotedLiteral(tokens, i - 1);
        const bool hasAfter = IsUnquotedLiteral(tokens, i + 1);
        if (hasBefore && hasAfter) {
            QString &before = tokens[i - 1].text;
            QString &after = tokens[i + 1].text;
            if ((before.endsWith(u'(') && after.startsWith(u')'))
                || (before.endsWith(u'[') && after.startsWith(u']'))) {
                before.chop(1);
                after.remove(0, 1);
            }
        }
        tokens.removeAt(i);
        if (IsUnquotedLiteral(tokens, i) && tokens[i].text.isEmpty())
            tokens.removeAt(i);
        // Stepping back keeps i on the token that followed the zone, which the start and end tests
        // below rely on.
        if (IsUnquotedLiteral(tokens, i - 1) && tokens[i - 1].text.isEmpty())
            tokens.removeAt(--i);
        const bool atStart = i == 0;
        const bool atEnd = i == tokens.size();
        if (atStart && IsUnquotedLiteral(tokens, 0)) {
            QString &after = tokens[0].text;
            while (!after.isEmpty() && ServesZone(after.front()))
                after.remove(0, 1);
        } else if (atEnd && IsUnquotedLiteral(tokens, i - 1)) {
            QString &before = tokens[i - 1].text;
            while (!before.isEmpty() && ServesZone(before.back()))
                before.chop(1);
        } else if (IsUnquotedLiteral(tokens, i - 1) && IsUnquotedLiteral(tokens, i)) {
            // Zone in the middle: the literals on both sides join, with one
            // blank where the field stood.
            QString joined = tokens[i - 1].text + tokens[i].text;
            joined.replace(u"  "_s, u" "_s);
            tokens[i - 1].text = joined;
            tokens.removeAt(i);
        }
        tokens.removeIf([](const FormatToken &token) {
            return token.kind == FormatToken::Kind::Literal && token.text.isEmpty();
        });
    }
    return FormatFromTokens(tokens);
}

} // namespace Countdown
