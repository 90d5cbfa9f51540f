// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_accessibility.h"

#include "fmain.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *MainWindowInterface(const QString &className, QObject *object)
{
    auto *window = qobject_cast<fMain *>(object);
    if (window && className == QLatin1StringView(fMain::staticMetaObject.className()))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallMainWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MainWindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
