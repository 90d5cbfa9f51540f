// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QObject;

// Makes assistive technology see every fMain as an application's main window
// (a frame), whose title a screen reader reads out on request; Qt presents a
// plain top-level widget as a nameless filler. Every FittedLabel gives the
// name it speaks (FittedLabel::SpeakAs) as it is at the moment of asking.
// Installing it again does nothing.
void InstallMainWindowAccessibility();

// What a screen reader hears for the headline, `figure` as a voice reads it:
// the headline has no caption, so its name carries the figure and what it counts.
QString HeadlineName(const QString &figure);

// Has a screen reader say `text` once, politely, when it has finished what
// it is saying, with nothing pressed and the focus where it is; where the
// Qt the program runs on cannot, nothing happens.
void Announce(QObject *source, const QString &text);
