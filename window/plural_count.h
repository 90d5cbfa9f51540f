// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

// The count that picks a translation's plural form for the figure `figure`
// shows, in whichever digits: the figure itself, or, for a figure beyond
// what an int holds, a number above a million with the same last six digits.
// Plural rules look only at a number's last digits and at whether it is
// small, so both take the same form.
int PluralCount(QStringView figure);
