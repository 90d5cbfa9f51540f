// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown_refresh.h"

#include <QCoreApplication>
#include <QRect>
#include <QSize>
#include <QStringView>
#include <array>

// The window's layout as it was drawn: every label with its place in twips,
// 15 to a pixel at 96 dpi.
namespace WindowLayout {

inline constexpr int TwipsPerPixel = 15;
inline constexpr QSize ClientTwips(4560, 2310);

enum class FontRole {
    Window,   // the window's own font
    Caption,  // bold, the size of the window's font
    Headline, // large, regular
};

inline constexpr QStringView CaptionName = u"Label1";
inline constexpr int NoIndex = -1;

struct LabelPlace {
    QStringView name;
    int captionIndex; // the index in the caption array Label1, or NoIndex
    QStringView initialText;
    QRect twips; // left, top, width, height
    FontRole font;
    bool opaque;    // captions are transparent
    int labelledBy; // the index of the caption that names this label, or NoIndex
};

inline constexpr QStringView FigurePlaceholder = u"000.000.000.000";

// Row by row from the top. The caption indexes do not follow the screen order.
// The captions' and the headline's texts are the English source texts of
// translations in fMain's context; fMain shows them in the user's language.
// clang-format off
inline constexpr std::array<LabelPlace, 13> Labels{{
    //: Caption before the current date and time. Bold, 8.25 pt, with 49 px of room
    //: before the date: keep it short.
    {CaptionName, 0, u"" QT_TRANSLATE_NOOP("fMain", "Today:"), {210, 105, 540, 225}, FontRole::Caption, false, NoIndex},
    {Countdown::LabelName::lToday, NoIndex, u"00 NoMonth 1999", {945, 105, 2325, 225}, FontRole::Window, true, 0},
    //: The headline's text until the first count replaces it with the seconds left until 1 January 2000
    //: (2000 is that year); the window never shows it. 24 pt, 274 px wide.
    {Countdown::LabelName::lSeconds, NoIndex, u"" QT_TRANSLATE_NOOP("fMain", "seconds till 2000"), {210, 420, 4110, 540}, FontRole::Headline, true,
     NoIndex},
    //: Caption of the seconds left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.
    {CaptionName, 1, u"" QT_TRANSLATE_NOOP("fMain", "Seconds:"), {840, 1155, 960, 225}, FontRole::Caption, false, NoIndex},
    {Countdown::LabelName::sSeconds, NoIndex, FigurePlaceholder, {2100, 1155, 2325, 225}, FontRole::Window, true, 1},
    //: Caption of the minutes left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.
    {CaptionName, 2, u"" QT_TRANSLATE_NOOP("fMain", "Minutes:"), {840, 1365, 960, 225}, FontRole::Caption, false, NoIndex},
    {Countdown::LabelName::sMinutes, NoIndex, FigurePlaceholder, {2100, 1365, 2325, 225}, FontRole::Window, true, 2},
    //: Caption of the hours left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.
    {CaptionName, 5, u"" QT_TRANSLATE_NOOP("fMain", "Hours:"), {840, 1575, 960, 225}, FontRole::Caption, false, NoIndex},
    {Countdown::LabelName::sHours, NoIndex, FigurePlaceholder, {2100, 1575, 2325, 225}, FontRole::Window, true, 5},
    //: Caption of the days left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.
    {CaptionName, 3, u"" QT_TRANSLATE_NOOP("fMain", "Days:"), {840, 1785, 960, 225}, FontRole::Caption, false, NoIndex},
    {Countdown::LabelName::sDays, NoIndex, FigurePlaceholder, {2100, 1785, 2325, 225}, FontRole::Window, true, 3},
    //: Caption of the months left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.
    {CaptionName, 4, u"" QT_TRANSLATE_NOOP("fMain", "Months:"), {840, 1995, 960, 225}, FontRole::Caption, false, NoIndex},
    {Countdown::LabelName::sMonths, NoIndex, FigurePlaceholder, {2100, 1995, 2325, 225}, FontRole::Window, true, 4},
}};
// clang-format on

inline constexpr QRect ButtonTwips(4095, 1785, 435, 480);

constexpr QRect FromTwips(QRect twips)
{
    return QRect(twips.left() / TwipsPerPixel, twips.top() / TwipsPerPixel, twips.width() / TwipsPerPixel,
                 twips.height() / TwipsPerPixel);
}

constexpr QSize FromTwips(QSize twips)
{
    return QSize(twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel);
}

// The room a label's text may take, in pixels: its own rectangle, widened to
// the right up to the next control in its rows or the window's right margin
// (where the headline ends), and then over the free rows above and below it
// up to the next control or the window's edge. Its left edge stays. A control that starts no further right
// than the label is a neighbouring row, which the layout lets overlap it.
QRect TextRoom(const LabelPlace &place);

} // namespace WindowLayout
