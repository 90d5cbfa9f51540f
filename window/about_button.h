// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

// The "?" button: a push button that shows the keyboard focus the way the
// window's labels do, since a default button already wears the style's
// focus look (Fusion's) without having the focus.
class AboutButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
