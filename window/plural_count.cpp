// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plural_count.h"

#include <QChar>
#include <QList>
#include <limits>

// Walks the figure once by code point, building its whole value and its last six digits side by
// side.
int PluralCount(QStringView figure)
{
    constexpr qint64 LastDigits = 1'000'000;
    qint64 whole = 0;
    qint64 last = 0;
    bool beyondInt = false;
    for (const char32_t c : figure.toUcs4()) {
        const int digit = QChar::digitValue(c);
        if (digit < 0)
            continue; // group separators, signs, marks
        last = (last * 10 + digit) % LastDigits;
        // Growth stops at the first value past int, so a long figure cannot overflow qint64.
        if (!beyondInt) {
            whole = whole * 10 + digit;
            beyondInt = whole > std::numeric_limits<int>::max();
        }
    }
    // 3,000,000,005 gives 1,000,005.
    return beyondInt ? int(LastDigits + last) : int(whole);
}
