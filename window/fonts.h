// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringList>

// Has ComicFamilies() asked on a thread of its own from now on. Called on
// the GUI thread once the environment is settled, before ComicFamilies():
// fontconfig reads the environment as it starts.
void StartLookingForComicFamilies();

// Of Comic Sans MS and Comic Neue, which looks much the same, those that are
// installed, in that order.
QStringList ComicFamilies();

// The window's lettering: the first installed of ComicFamilies(), else the
// system's own general font, at the given size and weight.
QFont ComicFont(qreal pointSize, QFont::Weight weight = QFont::Normal);
