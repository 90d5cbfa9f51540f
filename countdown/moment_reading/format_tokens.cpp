// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "format_tokens_p.h"

using namespace Qt::StringLiterals;

namespace Countdown::detail {

namespace {

// Case matters: 'M' is the month and 'm' the minute. 'A' and 'a' are not here because an AM/PM
// field may mix two letters, while a field taken through this test is a run of one repeated
// letter.
bool IsFieldLetter(QChar c)
{
    return QStringView(u"dMyhHmszt").contains(c);
}

// Unquoted text arrives one character at a time and grows the last unquoted literal, so ", " is
// one token. A quoted run stays on its own, because WithDayPeriodsAsAmPm must tell a quoted "B"
// from a bare one.
void AppendLiteral(QList<FormatToken> &tokens, QStringView text, bool quoted)
{
    if (!quoted && !tokens.isEmpty() && tokens.back().kind == FormatToken::Kind::Literal && !tokens.back().quoted) {
        tokens.back().text += text;
        return;
    }
    tokens.append(FormatToken{FormatToken::Kind::Literal, text.toString(), quoted});
}

bool IsDayPeriodLetter(QChar c)
{
    return c == u'B' || c == u'b';
}

// Takes an index outside the list and answers false, so callers can ask for the neighbours of the
// first or last token unchecked.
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

// "(t)" and "[t]": the brackets go with the field.
void DropBracketsAround(QList<FormatToken> &tokens, qsizetype zone)
{
    if (!IsUnquotedLiteral(tokens, zone - 1) || !IsUnquotedLiteral(tokens, zone + 1))
        return;
    QString &before = tokens[zone - 1].text;
    QString &after = tokens[zone + 1].text;
    // In "H:mm:ss (t)" the neighbours " (" and ")" become " " and "". The emptied one is left for
    // RemoveZoneField.
    if ((before.endsWith(u'(') && after.startsWith(u')')) || (before.endsWith(u'[') && after.startsWith(u']'))) {
        before.chop(1);
        after.remove(0, 1);
    }
}

// Removes the zone field and a literal beside it that the brackets left
// empty; gives the index where the field stood.
qsizetype RemoveZoneField(QList<FormatToken> &tokens, qsizetype zone)
{
    tokens.removeAt(zone);
    // With the field gone, its right neighbour stands at `zone`. It is looked at first, since
    // removing the left one shifts the index.
    if (IsUnquotedLiteral(tokens, zone) && tokens[zone].text.isEmpty())
        tokens.removeAt(zone);
    if (IsUnquotedLiteral(tokens, zone - 1) && tokens[zone - 1].text.isEmpty())
        tokens.removeAt(--zone);
    return zone;
}

// The blanks and comma that led up to the zone at either end of the format
// go; in the middle, the literals on both sides join, with one blank where
// the field stood.
void DropWhatServedZone(QList<FormatToken> &tokens, qsizetype at)
{
    // `at` is now a gap: the tokens that surrounded the field are at - 1 and at.
    if (at == 0 && IsUnquotedLiteral(tokens, 0)) {
        QString &after = tokens[0].text;
        while (!after.isEmpty() && ServesZone(after.front()))
            after.remove(0, 1);
    } else if (at == tokens.size() && IsUnquotedLiteral(tokens, at - 1)) {
        QString &before = tokens[at - 1].text;
        while (!before.isEmpty() && ServesZone(before.back()))
            before.chop(1);
    } else if (IsUnquotedLiteral(tokens, at - 1) && IsUnquotedLiteral(tokens, at)) {
        // For "HH:mm t dd" the blanks on both sides meet as two and become one.
        QString joined = tokens[at - 1].text + tokens[at].text;
        joined.replace(u"  "_s, u" "_s);
        tokens[at - 1].text = joined;
        tokens.removeAt(at);
    }
    tokens.removeIf(
        [](const FormatToken &token) { return token.kind == FormatToken::Kind::Literal && token.text.isEmpty(); });
}

} // namespace

QList<FormatToken> TokeniseDateTimeFormat(QStringView format)
{
    QList<FormatToken> tokens;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Must come before the quoted-run case, which would take the pair as an empty run and
            // lose the apostrophe.
            if (i + 1 < format.size() && format[i + 1] == u'\'') {
                AppendLiteral(tokens, u"'", false);
                i += 2;
                continue;
            }
            QString quotedText;
            ++i;
            // "'o''clock'" gives the one literal "o'clock". A run that is never closed reaches to
            // the end of the format.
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
            // "hhmm" gives "hh" and "mm": a change of letter ends the field even with nothing
            // between.
            qsizetype end = i + 1;
            while (end < format.size() && format[end] == c)
                ++end;
            tokens.append(FormatToken{FormatToken::Kind::Field, format.sliced(i, end - i).toString()});
            i = end;
        } else if (c == u'A' || c == u'a') {
            // A lone "A" or "a" is a field too. The text keeps its case as written.
            const bool pair = i + 1 < format.size() && (format[i + 1] == u'P' || format[i + 1] == u'p');
            const qsizetype length = pair ? 2 : 1;
            tokens.append(FormatToken{FormatToken::Kind::Field, format.sliced(i, length).toString()});
            i += length;
        } else {
            // The day period letters 'B' and 'b' land here as unquoted text, where
            // WithDayPeriodsAsAmPm looks for them.
            AppendLiteral(tokens, format.sliced(i, 1), false);
            ++i;
        }
    }
    return tokens;
}

// Every literal comes out quoted, so "HH:mm" returns as "HH':'mm": the same rendering, not the
// same string.
QString FormatFromTokens(const QList<FormatToken> &tokens)
{
    // Neighbouring literals go into one quoted run: two runs side by side
    // would read as an escaped quote where they meet.
    QString format;
    QString literal;
    const auto flushLiteral = [&] {
        // An empty run would be written as '', which reads back as an apostrophe.
        if (literal.isEmpty())
            return;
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
    // Writes the literal that follows the last field, which no later field would flush.
    flushLiteral();
    return format;
}

QList<FormatToken> WithoutZoneField(QList<FormatToken> tokens)
{
    for (qsizetype i = 0; i < tokens.size();) {
        if (!tokens[i].IsField(u't')) {
            ++i;
            continue;
        }
        // The brackets go first, while the field still marks the place between them. `i` then
        // stays at the gap instead of advancing, so that the token that moved up is examined too.
        DropBracketsAround(tokens, i);
        i = RemoveZoneField(tokens, i);
        DropWhatServedZone(tokens, i);
    }
    return tokens;
}

QList<FormatToken> WithDayPeriodsAsAmPm(const QList<FormatToken> &timeFormat)
{
    QList<FormatToken> tokens;
    for (const FormatToken &token : timeFormat) {
        if (token.kind != FormatToken::Kind::Literal || token.quoted) {
            tokens.append(token);
            continue;
        }
        const QString &text = token.text;
        qsizetype literalStart = 0;
        for (qsizetype i = 0; i < text.size();) {
            if (!IsDayPeriodLetter(text[i])) {
                ++i;
                continue;
            }
            // `literalStart` marks the text not yet copied. In " B" the blank is copied before the
            // field; in "B" there is nothing to copy on either side.
            if (i > literalStart)
                tokens.append(FormatToken{FormatToken::Kind::Literal, text.sliced(literalStart, i - literalStart)});
            // "BBBB" is one field, as in CLDR: a run of the same letter.
            qsizetype end = i + 1;
            while (end < text.size() && text[end] == text[i])
                ++end;
            tokens.append(FormatToken{FormatToken::Kind::Field, u"AP"_s});
            literalStart = i = end;
        }
        if (literalStart < text.size())
            tokens.append(FormatToken{FormatToken::Kind::Literal, text.sliced(literalStart)});
    }
    return tokens;
}

QList<QChar> DateFieldOrder(const QList<FormatToken> &shortDateFormat)
{
    QList<QChar> order;
    for (const FormatToken &token : shortDateFormat) {
        if (token.kind != FormatToken::Kind::Field)
            continue;
        const QChar letter = token.text.front();
        // A weekday name says nothing of where the day's number stands.
        const bool dateField = letter == u'M' || letter == u'y' || (letter == u'd' && !token.IsNameField());
        // The first appearance decides: "dddd, MMMM d, yyyy" gives M, d, y.
        if (dateField && !order.contains(letter))
            order.append(letter);
    }
    // Makes the result hold all three letters once each, whatever the format lacks: "MM/yyyy"
    // gives M, y, d.
    for (const QChar letter : {QChar(u'd'), QChar(u'M'), QChar(u'y')}) {
        if (!order.contains(letter))
            order.append(letter);
    }
    return order;
}

} // namespace Countdown::detail
