// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "regional_settings.h"

#include <QString>
#include <QStringView>

namespace Countdown {

// Twelve digits with leading zeros, in groups of three: the headline figure.
inline constexpr QStringView HeadlinePattern = u"000,000,000,000";
// No leading zeros, at least one digit, in groups of three: the five figure lines.
inline constexpr QStringView FigurePattern = u"#,##0";

// Renders a whole number by a digit pattern: each '0' is a digit that is
// always written, a ',' between digit places asks for groups of three divided
// by the user's grouping symbol. Digits and minus sign are the settings' own,
// as QLocale::toString writes them (Arabic-Indic digits and "\u061C-" in
// ar_EG), the padding zeros included.
QString FormatFigure(qint64 value, QStringView pattern, const RegionalSettings &settings);

// The number a text begins with: blanks, tabs and line feeds are skipped
// wherever they stand, then an optional sign, then digits with at most one
// full stop as the decimal point. Digits are those of any script and a sign
// may be a minus sign (U+2212) with direction marks around it, so that every
// figure FormatFigure writes reads back with its sign. 0 when the text begins
// with no number; plus or minus infinity when the number is too large for a
// double.
double LeadingNumber(QStringView text);

// The figure of a FormatFigure text as a voice reads it: the same sign and
// digits, without the grouping symbols and the padding zeros, so that a
// speech synthesiser reads one number rather than each group, or each digit,
// on its own ("54132167" for "000,054,132,167", "\u0665\u0664\u0661..." for
// Arabic-Indic digits). What stands before the first digit is the sign; any
// other character between the digits is dropped.
QString SpokenFigure(QStringView figureText);

} // namespace Countdown
