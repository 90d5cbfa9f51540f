/*
 * Folds text code point by code point, joining surrogate pairs first so that letters and digits
 * beyond 16 bits are recognised.
 */
#include "text_folding.h"

namespace Countdown {

namespace {

void AppendCodePoint(QString &out, char32_t codePoint)
{
    if (QChar::requiresSurrogates(codePoint)) {
        out += QChar(QChar::highSurrogate(codePoint));
        out += QChar(QChar::lowSurrogate(codePoint));
    } else {
        out += QChar(char16_t(codePoint));
    }
}

} // namespace

QString FoldForMatching(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }

        if (QChar::category(codePoint) == QChar::Other_Format)
            continue;
        if (QChar::isSpace(codePoint)) {
            // Looking at the output joins blanks even across a dropped format character; a leading
            // or trailing run still leaves one blank.
            if (!folded.endsWith(u' '))
                folded += u' ';
        } else if (QChar::isDigit(codePoint)) {
            // A folded digit takes one UTF-16 unit, so one written as a surrogate pair gets
            // shorter.
            folded += QChar(char16_t(u'0' + QChar::digitValue(codePoint)));
        } else {
            AppendCodePoint(folded, QChar::toCaseFolded(codePoint));
        }
    }
    return folded;
}

} // namespace Countdown
