// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_guard.h"
#include "fixed_clock.h"
#include "fmain.h"
#include "locale_settings.h"
#include "message_box_driver.h"
#include "messages.h"
#include "second_alarm.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDateTime>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Turns every text it is asked for into "⟦text⟧": whatever the user then
// sees or hears without the brackets never went through tr().
class BracketingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return u"⟦"_s + QString::fromUtf8(sourceText) + u"⟧"_s;
    }
};

// Texts that are the same in every language: the program's, the maker's and
// the arrival's names, the address, the button's "?".
bool IsName(const QString &text)
{
    return QStringList{u"Orlavo Counter"_s, u"Orlavo"_s, u"Pellmoor NL"_s, ContactAddress.toString(), u"?"_s}.contains(
        text);
}

// The texts of `texts` that are neither translated nor a name.
QStringList Untranslated(const QStringList &texts)
{
    QStringList untranslated;
    for (const QString &text : texts) {
        if (!text.isEmpty() && !IsName(text) && !(text.startsWith(u"⟦") && text.endsWith(u"⟧")))
            untranslated << text;
    }
    return untranslated;
}

// What a widget shows or tells a screen reader of its own; the figures and
// the date are the count's, not words, and so is a figure line's name, its
// figure as a voice reads it.
QStringList WordsOf(const QWidget *widget)
{
    static const QRegularExpression figure(u"^\\d+$"_s);
    QStringList words{widget->accessibleDescription(), widget->toolTip(), widget->whatsThis()};
    if (!figure.match(widget->accessibleName()).hasMatch())
        words << widget->accessibleName();
    if (widget->isWindow())
        words << widget->windowTitle();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        words << button->text();
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->objectName() == u"Label1")
        words << label->text();
    return words;
}

QStringList MessageWords(const QMessageBox &box)
{
    return QStringList{box.windowTitle()} + box.text().split(u"\r\n"_s) + QStringList{box.informativeText()};
}

} // namespace

class EveryTextTranslatedTest : public QObject {
    Q_OBJECT

    BracketingTranslator m_translator;

private slots:
    void initTestCase() { QVERIFY(QCoreApplication::installTranslator(&m_translator)); }

    void window()
    {
        fMain window(TestSupport::FixedClock(), [] { return TestSupport::SettingsFor(u"en_US"_s); });
        window.Form_Load();
        QStringList words = WordsOf(&window);
        for (const QWidget *child : window.findChildren<QWidget *>())
            words << WordsOf(child);
        QVERIFY2(Untranslated(words).isEmpty(), qPrintable(Untranslated(words).join(u" | "_s)));
        // The headline's name carries its figure into the translation.
        const QString headline = QAccessible::queryAccessibleInterface(window.lSeconds)->text(QAccessible::Name);
        QVERIFY2(headline.contains(u"54"_s), qPrintable(headline));
    }

    void messages_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("About") << 0;
        QTest::newRow("arrival") << 1;
        QTest::newRow("unreadable moment") << 2;
    }
    void messages()
    {
        QFETCH(int, which);
        QWidget parent;
        const std::unique_ptr<QMessageBox> box(
            which == 0       ? CreateAboutMessage(&parent)
                : which == 1 ? CreateArrivalMessage()
                             : CreateUnreadableMomentMessage(u"1998 11:17:13 MMMM"_s, u"en_US"_s));
        const QStringList untranslated = Untranslated(MessageWords(*box));
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u" | "_s)));
    }

    // The line on standard error is the message's own text, translated too.
    void unreadableMomentLine()
    {
        fMain window(TestSupport::FixedClock(), [] {
            Countdown::RegionalSettings settings = TestSupport::SettingsFor(u"en_US"_s);
            settings.longTimeFormat = u"HH:mm:ss MMMM"_s;
            return settings;
        });
        const auto seen = WhenMessageBoxOpens([](QMessageBox *) {});
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^⟦The date and time .*⟧$"_s));
        window.Form_Load();
        QVERIFY(*seen);
    }

    // The lines written to standard error: the program's name, then its
    // words around Qt's reasons and the settings, translated as a whole.
    void startFailureLine_data()
    {
        QTest::addColumn<QString>("qtsWarning");
        QTest::newRow("no display") << u"could not connect to display :4093"_s;
        QTest::newRow("no such platform") << u"Could not find the Qt platform plugin \"xbc\" in \"\""_s;
    }
    void startFailureLine()
    {
        QFETCH(QString, qtsWarning);
        const std::vector<DisplayGuard::HeldMessage> heldBack{{QtWarningMsg, "qt.qpa", qtsWarning}};
        const QString line
            = StartFailureLine("prog", u"Available platform plugins are: offscreen, xcb.\n"_s, heldBack, &m_translator);
        QVERIFY2(line.startsWith(u"⟦prog: "_s) && line.endsWith(u"⟧"_s) && line.contains(qtsWarning), qPrintable(line));
    }

    // Each reason a translated text within the translated line.
    void unshowableWindowLine_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("no scale") << 0.0 << QSize(800, 600);
        QTest::newRow("no pixel") << 0.001 << QSize(800, 600);
        QTest::newRow("no screen") << 1.0 << QSize();
        QTest::newRow("no room") << 1.0 << QSize(0, 0);
    }
    void unshowableWindowLine()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, screen);
        static const QRegularExpression translated(
            u"^⟦prog: cannot show its window: ⟦[^⟦⟧]+⟧ \\(QT_SCALE_FACTOR=.*\\)⟧$"_s);
        const QString line = UnshowableWindowLine("prog", QSize(304, 154), screen, ratio);
        QVERIFY2(translated.match(line).hasMatch(), qPrintable(line));
    }

    // The test links a stand-in for the kernel timer's calls that refuses
    // those ORLAVO_REFUSE_TIMERFD names.
    void kernelTimerRefusal_data()
    {
        QTest::addColumn<QByteArray>("refused");
        QTest::newRow("not made") << QByteArray("create");
        QTest::newRow("not set") << QByteArray("settime");
    }
    void kernelTimerRefusal()
    {
#ifndef Q_OS_LINUX
        QSKIP("the alarm asks the kernel for a timer on Linux only");
#endif
        QFETCH(QByteArray, refused);
        qputenv("ORLAVO_REFUSE_TIMERFD", refused);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^SecondAlarm: ⟦the kernel will not .*⟧$"_s));
        SecondAlarm alarm(SecondAlarm::Aim::WallClock);
        alarm.start(1000, QDateTime::currentMSecsSinceEpoch() + 1000);
        qunsetenv("ORLAVO_REFUSE_TIMERFD");
        QVERIFY(!alarm.UsesKernelTimer());
    }
};

QTEST_MAIN(EveryTextTranslatedTest)
#include "tst_every_text_translated.moc"
