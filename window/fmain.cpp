// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fmain.h"

#include "about_button.h"
#include "figure_text.h"
#include "fitted_label.h"
#include "fonts.h"
#include "pictures.h"
#include "program_identity.h"
#include "window_accessibility.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

std::optional<QFont> FontFor(WindowLayout::FontRole role)
{
    switch (role) {
    case WindowLayout::FontRole::Caption:
        return ComicFont(8.25, QFont::Bold);
    case WindowLayout::FontRole::Headline:
        return ComicFont(24);
    case WindowLayout::FontRole::Window:
        break;
    }
    return std::nullopt; // the window's own
}

bool IsCaption(const WindowLayout::LabelPlace &place)
{
    return place.captionIndex != WindowLayout::NoIndex;
}

} // namespace

fMain::fMain() : fMain([] { return QDateTime::currentDateTime(); }, SecondAlarm::Aim::WallClock, SystemSettings()) {}

fMain::fMain(Countdown::Clock clock, SettingsSource settings)
    : fMain(std::move(clock), SecondAlarm::Aim::Wait, std::move(settings))
{
}

fMain::fMain(Countdown::Clock clock, SecondAlarm::Aim aim, SettingsSource settings)
    : m_clock(std::move(clock)), m_settings(std::move(settings))
{
    InstallMainWindowAccessibility();
    //: The window's title: the program counts down to 1 January 2000 (2000 is that year).
    //: The window is 304 px wide: keep the title within 228 px in a bold 11 pt title-bar font.
    setWindowTitle(tr("Counting till 2000"));
    // A resizable frame with a title and a close box, but no minimise or maximise box.
    // Window managers learn this from the Motif hints Qt sets; most honour them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    resize(WindowLayout::FromTwips(WindowLayout::ClientTwips));
    // The window comes up with the clock face at the sizes a title bar draws,
    // and takes the program's every size, for task bars, docks and window
    // switchers, once it has shown its first picture: as the window is made,
    // Qt converts and sends its icon twice, which for every size would hold
    // the window back by 3 ms (SetProgramIdentity()).
    setWindowIcon(ClockFaceIcon(TitleBarClockFaceSizes));
    setFont(ComicFont(8.25));
    UseButtonFace();

    for (const WindowLayout::LabelPlace &place : WindowLayout::Labels)
        AddLabel(place);
    lToday = m_labelsByName.value(Countdown::LabelName::lToday.toString());
    lSeconds = m_labelsByName.value(Countdown::LabelName::lSeconds.toString());
    sSeconds = m_labelsByName.value(Countdown::LabelName::sSeconds.toString());
    sMinutes = m_labelsByName.value(Countdown::LabelName::sMinutes.toString());
    sHours = m_labelsByName.value(Countdown::LabelName::sHours.toString());
    sDays = m_labelsByName.value(Countdown::LabelName::sDays.toString());
    sMonths = m_labelsByName.value(Countdown::LabelName::sMonths.toString());
    // The headline has the focus first, so that the count is what a screen
    // reader says as the window appears; Tab goes on to the date line, then
    // down the figures. Each is read as it is when the screen reader asks,
    // and says nothing as it ticks (docs/screen-readers.md).
    lSeconds->setFocus();
    setTabOrder(lSeconds, lToday);
    setTabOrder(lToday, sSeconds);
    // A voice reads a figure as one number only without its groups and
    // padding zeros; the screen keeps both. The date is heard as shown.
    for (FittedLabel *label : std::as_const(m_labelsByName)) {
        if (label == lSeconds)
            label->SpeakAs([](const QString &text) { return HeadlineName(Countdown::SpokenFigure(text)); });
        else if (label == lToday)
            label->SpeakAs([](const QString &text) { return text; });
        else
            label->SpeakAs([](const QString &text) { return Countdown::SpokenFigure(text); });
    }
    // Each caption names its figure to a screen reader (labelled-by, label-for);
    // a caption's text has no mnemonic, so it takes no shortcut.
    for (const WindowLayout::LabelPlace &place : WindowLayout::Labels) {
        if (place.labelledBy != WindowLayout::NoIndex)
            Label1[place.labelledBy]->setBuddy(m_labelsByName.value(place.name.toString()));
    }

    // Made last, so that it lies above the ends of the figure rows it overlaps.
    cmdAbout = new AboutButton(u"?"_s, this);
    cmdAbout->setObjectName(u"cmdAbout"_s);
    //: What a screen reader says for the "?" button, which shows the About message. Heard, never shown.
    cmdAbout->setAccessibleName(tr("About Orlavo Counter"));
    cmdAbout->setFont(ComicFont(18, QFont::Bold));
    cmdAbout->setDefault(true);
    connect(cmdAbout, &QPushButton::clicked, this, &fMain::cmdAbout_Click);
    PlaceChildren();

    UsePointersForScreen();

    Timer1 = new SecondAlarm(aim, this);
    Timer1->setObjectName(u"Timer1"_s);
    connect(Timer1, &SecondAlarm::timeout, this, &fMain::Timer1_Timer);
}

fMain::SettingsSource fMain::SystemSettings()
{
    return [] { return Countdown::RegionalSettings::FromSystem(); };
}

FittedLabel *fMain::AddLabel(const WindowLayout::LabelPlace &place)
{
    // The figures' placeholders have no translation and stay as they are.
    auto *label = new FittedLabel(tr(place.initialText.toUtf8().constData()), this);
    label->setObjectName(place.name.toString());
    label->setTextFormat(Qt::PlainText);
    if (const std::optional<QFont> own = FontFor(place.font))
        label->setFont(*own);
    label->setAutoFillBackground(place.opaque);
    if (!IsCaption(place))
        label->setFocusPolicy(Qt::TabFocus); // never by a click: the mouse user's focus stays
    if (IsCaption(place)) {
        Label1[place.captionIndex] = label;
        label->setProperty("index", place.captionIndex);
    } else {
        m_labelsByName.insert(label->objectName(), label);
    }
    m_fittedLabels << label;
    return label;
}

void fMain::UsePointersForScreen()
{
    const qreal ratio = devicePixelRatioF();
    setCursor(PointerCursor(Pointer::Hourglass, ratio));
    cmdAbout->setCursor(PointerCursor(Pointer::ArrowHourglass, ratio));
}

void fMain::PlaceChildren()
{
    // Where the texts read right to left the window is mirrored, as such a
    // desktop mirrors programs: every place flipped across the window, so
    // that the children keep their distance from its right edge, texts set
    // against the right of their labels, free room taken towards the left.
    if (!cmdAbout)
        return; // not all made yet
    const Qt::LayoutDirection direction = layoutDirection();
    const auto place
        = [&](const QRect &twips) { return QStyle::visualRect(direction, rect(), WindowLayout::FromTwips(twips)); };
    // Absolute, so that a text that reads the other way stands on the same side.
    const Qt::Alignment side = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    for (qsizetype i = 0; i < m_fittedLabels.size(); ++i) {
        const WindowLayout::LabelPlace &layout = WindowLayout::Labels[size_t(i)];
        FittedLabel *label = m_fittedLabels[i];
        label->setGeometry(place(layout.twips));
        label->SetRoom(QStyle::visualRect(direction, rect(), WindowLayout::TextRoom(layout)));
        label->setAlignment(label == lSeconds ? Qt::AlignHCenter | Qt::AlignTop
                                              : side | Qt::AlignAbsolute | Qt::AlignTop);
    }
    cmdAbout->setGeometry(place(WindowLayout::ButtonTwips));
}

void fMain::UseButtonFace()
{
    // Button-face background and button-text lettering, taken afresh from
    // the palette whenever the palette or the colour scheme changes.
    const QPalette current = palette();
    if (current.color(QPalette::Window) == current.color(QPalette::Button)
        && current.color(QPalette::WindowText) == current.color(QPalette::ButtonText))
        return;
    QPalette buttonFace = current;
    buttonFace.setColor(QPalette::Window, current.color(QPalette::Button));
    buttonFace.setColor(QPalette::WindowText, current.color(QPalette::ButtonText));
    setPalette(buttonFace);
}

bool fMain::event(QEvent *event)
{
    // The labels settle what their texts take outside them before the
    // window paints, so that it lands in the same paint as the labels.
    if (event->type() == QEvent::UpdateRequest) {
        for (FittedLabel *label : std::as_const(m_fittedLabels))
            label->UpdateOverhang();
    }
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::ThemeChange:
        UseButtonFace();
        break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Moved to a screen of another scale, or the screen's scale changed.
    case QEvent::DevicePixelRatioChange:
        UsePointersForScreen();
        break;
#else
    // Qt 6.4 tells a move to another screen only through the window's handle,
    // which exists once the window is shown.
    case QEvent::Show:
        if (QWindow *handle = windowHandle())
            connect(handle, &QWindow::screenChanged, this, &fMain::UsePointersForScreen, Qt::UniqueConnection);
        break;
#endif
    case QEvent::LayoutDirectionChange:
        PlaceChildren();
        break;
    default:
        break;
    }
    return handled;
}

void fMain::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter that no child took click the default button, as in a
    // dialog (the focused button takes them itself). They are key presses,
    // never shortcuts, so that a screen reader keeps its own keys
    // (docs/screen-readers.md).
    const bool plain = event->modifiers() == Qt::NoModifier
        || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        cmdAbout->click();
        return;
    }
    // The desktop's quit key does what the close box does; Ctrl+Q where the
    // desktop has none.
    if (event->matches(QKeySequence::Quit) || event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Q)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void fMain::resizeEvent(QResizeEvent *)
{
    // Nothing moves from the window's leading edge: in a mirrored window
    // that is its right edge.
    if (layoutDirection() == Qt::RightToLeft)
        PlaceChildren();
}

void fMain::paintEvent(QPaintEvent *)
{
    // A text wider or taller than its label draws on the free room around
    // it, which is the window's: the labels keep their places and sizes.
    QPainter painter(this);
    for (const FittedLabel *label : std::as_const(m_fittedLabels))
        label->DrawOverhang(painter);
    // After this paint's pixels have gone out.
    if (!m_carriesEveryIconSize)
        QMetaObject::invokeMethod(this, &fMain::TakeEveryIconSize, Qt::QueuedConnection);
}

void fMain::TakeEveryIconSize()
{
    if (m_carriesEveryIconSize)
        return;
    m_carriesEveryIconSize = true;
    CarryEveryIconSize();
    setWindowIcon(QApplication::windowIcon());
}

void fMain::Form_Load()
{
    RefreshCountdown();
}

void fMain::ShowCentred()
{
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    show();
}
