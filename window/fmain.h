// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown_refresh.h"
#include "second_alarm.h"
#include "window_layout.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>

class FittedLabel;
class QLabel;
class QPushButton;

// The program's one window: the current moment, the headline figure and the
// five figure lines, the "?" button and the one-second timer.
class fMain : public QWidget, public Countdown::CountdownWindow {
    Q_OBJECT

public:
    using SettingsSource = std::function<Countdown::RegionalSettings()>;

    // Whoever makes the window says which clock it runs on, and so how
    // Timer1 ticks. On the system's wall clock and regional settings, Timer1
    // aims at the clock's whole seconds themselves:
    fMain();
    // on a clock the caller brings and moves (a test's), with the regional
    // settings it brings, Timer1 waits what that clock's readings ask for.
    fMain(Countdown::Clock clock, SettingsSource settings);

    static SettingsSource SystemSettings();

    // The load event: the first refresh, before the window is first shown.
    // It may end the program at once, when the target has already passed.
    void Form_Load();
    // True once the arrival message has been dismissed: the program is over.
    bool HasEnded() const { return m_state == State::Arrived || m_state == State::Unreadable; }
    int ExitCode() const { return m_state == State::Unreadable ? 1 : 0; }
    void ShowCentred();

    // The six bold captions, by their indexes; the screen order differs.
    std::array<QLabel *, 6> Label1{};
    QLabel *lToday = nullptr;
    QLabel *lSeconds = nullptr;
    QLabel *sSeconds = nullptr;
    QLabel *sMinutes = nullptr;
    QLabel *sHours = nullptr;
    QLabel *sDays = nullptr;
    QLabel *sMonths = nullptr;
    QPushButton *cmdAbout = nullptr;
    SecondAlarm *Timer1 = nullptr;

    // What Timer1 is set to: 0 until the first refresh.
    int TimerPeriod() const { return m_timerPeriod; }

    void SetLabelText(QStringView labelName, const QString &text) override;
    QString LabelText(QStringView labelName) const override;
    void SetTimerPeriod(int milliseconds) override;
    void ReportUnreadableMoment(const QString &text, const QString &localeName) override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void Timer1_Timer();
    void cmdAbout_Click();

private:
    fMain(Countdown::Clock clock, SecondAlarm::Aim aim, SettingsSource settings);
    void AnnounceArrival() override;
    void RefreshCountdown();
    void AnnounceLastSeconds();
    void ArmTimer1();
    // How far the program has come: counting, showing the arrival message,
    // or over, either after the arrival or for a moment it could not read.
    enum class State { Counting, Arriving, Arrived, Unreadable };
    void EndProgram(State end);
    FittedLabel *AddLabel(const WindowLayout::LabelPlace &place);
    void PlaceChildren();
    void UseButtonFace();
    void UsePointersForScreen();
    void PaintChangesNow();
    // The program's and the window's icon at every size, once.
    void TakeEveryIconSize();

    Countdown::Clock m_clock;
    SettingsSource m_settings;
    QHash<QString, FittedLabel *> m_labelsByName;
    QList<FittedLabel *> m_fittedLabels; // all thirteen, captions too, in the layout's order
    int m_timerPeriod = 0;
    qint64 m_tickDueMs = 0; // the wall-clock moment Timer1 is armed for
    State m_state = State::Counting;
    bool m_carriesEveryIconSize = false;
    static constexpr int LastSecondsAnnounced = 10;
    double m_lastSecondAnnounced = 0; // the figure of the last second said aloud, 0 before any
};
