// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Names the program to Qt, and through it to the desktop: maker, product,
// version, desktop entry and the clock-face icon.
void SetProgramIdentity();
