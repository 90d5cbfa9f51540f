// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGuiApplication>

// Lays out what is made while it lives for texts that read in `direction`,
// as the start-up does for the user's language before it makes the window;
// then the direction before.
class ApplicationDirection {
public:
    explicit ApplicationDirection(Qt::LayoutDirection direction) : m_before(QGuiApplication::layoutDirection())
    {
        QGuiApplication::setLayoutDirection(direction);
    }
    ~ApplicationDirection() { QGuiApplication::setLayoutDirection(m_before); }
    ApplicationDirection(const ApplicationDirection &) = delete;
    ApplicationDirection &operator=(const ApplicationDirection &) = delete;

private:
    Qt::LayoutDirection m_before;
};
