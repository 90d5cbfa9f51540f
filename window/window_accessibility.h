// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes assistive technology see every fMain as an application's main window
// (a frame), whose title a screen reader reads out on request; Qt presents a
// plain top-level widget as a nameless filler. Installing it again does nothing.
void InstallMainWindowAccessibility();
