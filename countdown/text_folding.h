#pragma once

#include <QString>
#include <QStringView>

namespace Countdown {

// Brings a date-time text, and the locale's words it is matched against, to one
// form: every decimal digit of any script becomes its ASCII digit, format
// characters (direction marks, joiners) go, any run of white space (no-break
// spaces included) becomes one blank, and letters are case-folded.
QString FoldForMatching(QStringView text);

} // namespace Countdown
