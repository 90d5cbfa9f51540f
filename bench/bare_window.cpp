// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reference for the benchmark: a plain Qt window with the counter's
// fifteen children (thirteen labels, a button, a timer) in the counter's
// places and fonts, whose timer writes the same kinds of text into the same
// three labels once a second: the date and time, the 24 pt headline figure
// and the seconds figure. Where the locale's region writes another calendar
// it writes the date through ICU in that calendar, as the counter does, and
// through Qt everywhere else. It loads Qt's translation for the user's
// language, as the counter does. What the counter costs beyond it is its own.
#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <memory>
#include <unicode/datefmt.h>

#include "locale_calendar.h"

using namespace Qt::StringLiterals;

namespace {

QFont Comic(qreal pointSize, QFont::Weight weight = QFont::Normal)
{
    QFont font;
    font.setFamilies({u"Comic Sans MS"_s, u"Comic Neue"_s});
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QLabel *AddLabel(QWidget *window, const QString &text, QRect geometry, const QFont &font, bool opaque)
{
    auto *label = new QLabel(text, window);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(opaque);
    return label;
}

// Twelve digits with leading zeros, grouped in threes, as the headline shows them.
QString Headline(const QLocale &locale, qint64 value)
{
    QString text = QString::number(value).rightJustified(12, u'0');
    for (qsizetype at = text.size() - 3; at > 0; at -= 3)
        text.insert(at, locale.groupSeparator());
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Qt's translation for the texts' language (LANGUAGE, LC_MESSAGES...)
    // where it is not English, as the counter has it.
    const QLocale textsLocale(QLocale::system().uiLanguages().value(0));
    QTranslator qtTranslation;
    if (textsLocale.language() != QLocale::English
        && qtTranslation.load(textsLocale, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslation);
    QWidget window;
    window.setWindowTitle(u"Bare Qt window"_s);
    window.resize(304, 154);
    const QFont small = Comic(8.25);
    const QFont caption = Comic(8.25, QFont::Bold);
    QLabel *today = nullptr;
    QLabel *headline = nullptr;
    QLabel *seconds = nullptr;

    AddLabel(&window, u"Today:"_s, QRect(14, 7, 36, 15), caption, false);
    today = AddLabel(&window, u"00 NoMonth 1999"_s, QRect(63, 7, 155, 15), small, true);
    headline = AddLabel(&window, u"seconds till 2000"_s, QRect(14, 28, 274, 36), Comic(24), true);
    headline->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const QStringList captions{u"Seconds:"_s, u"Minutes:"_s, u"Hours:"_s, u"Days:"_s, u"Months:"_s};
    for (int row = 0; row < int(captions.size()); ++row) {
        AddLabel(&window, captions[row], QRect(56, 77 + 14 * row, 64, 15), caption, false);
        QLabel *figure = AddLabel(&window, u"000.000.000.000"_s, QRect(140, 77 + 14 * row, 155, 15), small, true);
        if (row == 0)
            seconds = figure;
    }
    auto *button = new QPushButton(u"?"_s, &window);
    button->setGeometry(273, 119, 29, 32);
    button->setFont(Comic(18, QFont::Bold));

    const QLocale locale;
    // The counter's time of day: the long format, without the zone.
    const QString timeFormat = locale.timeFormat(QLocale::LongFormat).remove(u" t"_s);
    const QDateTime target(QDate(2000, 1, 1), QTime(0, 0));
    const QLocale timeLocale = Countdown::SystemTimeLocale();
    const QString calendar = Countdown::DefaultCalendarOf(timeLocale.territory());
    std::unique_ptr<icu::DateFormat> calendarDates;
    if (calendar != Countdown::CalendarName::Gregorian) {
        const QString name = timeLocale.name() + u"@calendar="_s + calendar;
        calendarDates.reset(
            icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icu::Locale(name.toLatin1().constData())));
    }
    const auto dateText = [&](QDate date) {
        if (!calendarDates)
            return locale.toString(date, QLocale::ShortFormat);
        icu::UnicodeString text;
        calendarDates->format(double(date.startOfDay().toMSecsSinceEpoch()), text);
        return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
    };
    const auto refresh = [&] {
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 left = now.secsTo(target);
        today->setText(dateText(now.date()) + u' ' + locale.toString(now.time(), timeFormat));
        headline->setText(Headline(locale, left));
        seconds->setText(locale.toString(left));
    };
    // Its first picture shows the texts, as the counter's does.
    refresh();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, refresh);
    timer.start(1000);
    window.show();
    return application.exec();
}
