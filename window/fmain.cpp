#include "fmain.h"

#include "fonts.h"
#include "messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Positions are given in twips, as the layout was drawn: 15 to a pixel at 96 dpi.
constexpr int TwipsPerPixel = 15;

QRect FromTwips(int left, int top, int width, int height)
{
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

const QSize ClientSize(4560 / TwipsPerPixel, 2310 / TwipsPerPixel);

// A tick is armed for just after the clock's next whole second, so that the
// figures change with the second; the timer never fires early, and the
// margin keeps it clear of the second before.
constexpr int TickMarginMs = 2;

QCursor PictureCursor(const QString &resource)
{
    return QCursor(QPixmap(resource), 0, 0);  // the hot spot is the top-left pixel
}

} // namespace

fMain::fMain(Countdown::Clock clock, SettingsSource settings)
    : m_clock(std::move(clock)), m_settings(std::move(settings))
{
    setWindowTitle(u"Counting till 2000"_s);
    // A resizable frame with a title and a close box, but no minimise or maximise box.
    // Window managers learn this from the Motif hints Qt sets; most honour them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    resize(ClientSize);
    setFont(ComicFont(8.25));
    setCursor(PictureCursor(u":/pictures/hourglass-pointer.xpm"_s));

    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    buttonFace.setColor(QPalette::WindowText, buttonFace.color(QPalette::ButtonText));
    setPalette(buttonFace);

    const QFont caption = ComicFont(8.25, QFont::Bold);
    const QFont headline = ComicFont(24);
    const QString figurePlaceholder = u"000.000.000.000"_s;

    // Row by row from the top; the captions are transparent, the rest opaque.
    Label1[0] = AddLabel(u"Label1"_s, u"Today:"_s, FromTwips(210, 105, 540, 225), caption, false);
    lToday = AddLabel(u"lToday"_s, u"00 NoMonth 1999"_s, FromTwips(945, 105, 2325, 225), std::nullopt, true);
    lSeconds = AddLabel(u"lSeconds"_s, u"seconds till 2000"_s, FromTwips(210, 420, 4110, 540), headline, true);
    lSeconds->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1[1] = AddLabel(u"Label1"_s, u"Seconds:"_s, FromTwips(840, 1155, 960, 225), caption, false);
    sSeconds = AddLabel(u"sSeconds"_s, figurePlaceholder, FromTwips(2100, 1155, 2325, 225), std::nullopt, true);
    Label1[2] = AddLabel(u"Label1"_s, u"Minutes:"_s, FromTwips(840, 1365, 960, 225), caption, false);
    sMinutes = AddLabel(u"sMinutes"_s, figurePlaceholder, FromTwips(2100, 1365, 2325, 225), std::nullopt, true);
    Label1[5] = AddLabel(u"Label1"_s, u"Hours:"_s, FromTwips(840, 1575, 960, 225), caption, false);
    sHours = AddLabel(u"sHours"_s, figurePlaceholder, FromTwips(2100, 1575, 2325, 225), std::nullopt, true);
    Label1[3] = AddLabel(u"Label1"_s, u"Days:"_s, FromTwips(840, 1785, 960, 225), caption, false);
    sDays = AddLabel(u"sDays"_s, figurePlaceholder, FromTwips(2100, 1785, 2325, 225), std::nullopt, true);
    Label1[4] = AddLabel(u"Label1"_s, u"Months:"_s, FromTwips(840, 1995, 960, 225), caption, false);
    sMonths = AddLabel(u"sMonths"_s, figurePlaceholder, FromTwips(2100, 1995, 2325, 225), std::nullopt, true);
    for (int index = 0; index < int(Label1.size()); ++index)
        Label1[index]->setProperty("index", index);

    // Made last, so that it lies above the ends of the figure rows it overlaps.
    cmdAbout = new QPushButton(u"?"_s, this);
    cmdAbout->setObjectName(u"cmdAbout"_s);
    cmdAbout->setGeometry(FromTwips(4095, 1785, 435, 480));
    cmdAbout->setFont(ComicFont(18, QFont::Bold));
    cmdAbout->setDefault(true);
    cmdAbout->setCursor(PictureCursor(u":/pictures/arrow-hourglass-pointer.xpm"_s));
    connect(cmdAbout, &QPushButton::clicked, this, &fMain::cmdAbout_Click);

    // Outside a dialog Qt has no default button, so Return and Enter are
    // shortcuts of the whole window.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, cmdAbout, &QPushButton::click);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &fMain::Timer1_Timer);
}

Countdown::Clock fMain::SystemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

fMain::SettingsSource fMain::SystemSettings()
{
    return [] { return Countdown::RegionalSettings::FromLocale(QLocale::system()); };
}

QLabel *fMain::AddLabel(const QString &name, const QString &initialText, QRect geometry,
                        const std::optional<QFont> &ownFont, bool opaque)
{
    auto *label = new QLabel(initialText, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    if (ownFont)
        label->setFont(*ownFont);  // the others keep the window's font
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(opaque);
    if (name != u"Label1")
        m_labelsByName.insert(name, label);
    return label;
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

void fMain::Timer1_Timer()
{
    RefreshCountdown();
}

void fMain::cmdAbout_Click()
{
    const std::unique_ptr<QMessageBox> about(CreateAboutMessage(this));
    about->exec();
    RefreshCountdown();
}

void fMain::RefreshCountdown()
{
    if (m_ended)
        return;
    Countdown::RefreshCountdown(*this, m_clock, m_settings());
}

void fMain::SetLabelText(QStringView labelName, const QString &text)
{
    m_labelsByName.value(labelName.toString())->setText(text);
}

QString fMain::LabelText(QStringView labelName) const
{
    return m_labelsByName.value(labelName.toString())->text();
}

void fMain::SetTimerPeriod(int milliseconds)
{
    m_timerPeriod = milliseconds;
    ArmTimer1();
}

void fMain::ArmTimer1()
{
    if (m_timerPeriod <= 0) {
        Timer1->stop();
        return;
    }
    // Setting the period again keeps the phase: every tick lands just after
    // a whole multiple of the period on the wall clock, which also catches up
    // with clock changes and resume from suspend within one period.
    const qint64 now = m_clock().toMSecsSinceEpoch();
    const qint64 intoPeriod = (now % m_timerPeriod + m_timerPeriod) % m_timerPeriod;
    Timer1->start(int(m_timerPeriod - intoPeriod) + TickMarginMs);
}

void fMain::AnnounceArrival()
{
    // Ticks go on inside the message's own event loop; each after the target
    // comes here again, and one message is all the user should get.
    if (m_arriving)
        return;
    m_arriving = true;
    hide();
    const std::unique_ptr<QMessageBox> arrival(CreateArrivalMessage());
    // Where stay-on-top does not hold (Wayland), the message asks for the eye.
    arrival->show();
    arrival->activateWindow();
    QApplication::alert(arrival.get());
    arrival->exec();
    EndProgram(0);
}

void fMain::ReportUnreadableMoment(const QString &text, const QString &localeName)
{
    const QString message = u"The date and time \"%1\" cannot be read back under the regional settings %2, "
                            u"so Orlavo Counter cannot count down and ends."_s.arg(text, localeName);
    qCritical("%s", qUtf8Printable(message));
    hide();
    QMessageBox::critical(nullptr, u"Orlavo Counter"_s, message);
    EndProgram(1);
}

void fMain::EndProgram(int exitCode)
{
    m_ended = true;
    m_exitCode = exitCode;
    Timer1->stop();
    // Leaves every event loop, also a message box's; before the main loop
    // has started, the caller of Form_Load sees HasEnded().
    QCoreApplication::exit(exitCode);
}
