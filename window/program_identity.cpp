// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_identity.h"

#include "orlavo_identity.h"
#include "pictures.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

// Sets the names and icon that Qt keeps for the whole application; the second function later
// replaces only the icon.
void SetProgramIdentity()
{
    QApplication::setOrganizationName(u"Pellmoor"_s);
    QApplication::setApplicationName(u"Orlavo Counter"_s);
    QApplication::setApplicationVersion(QString::fromLatin1(OrlavoVersion));
    QApplication::setDesktopFileName(QString::fromLatin1(OrlavoAppId));
    QApplication::setWindowIcon(ClockFaceIcon(TitleBarClockFaceSizes));
}

void CarryEveryIconSize()
{
    // Without an argument the default list applies, adding 48 to 256 px to the two sizes set
    // first.
    QApplication::setWindowIcon(ClockFaceIcon());
}
