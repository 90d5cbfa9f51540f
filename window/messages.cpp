// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The messages' translations; the maker's, the product's and the
// program's names and the address are the same in every language.
class Messages {
    Q_DECLARE_TR_FUNCTIONS(Messages)
};

// Qt's message label takes each line's direction from its first letter, so
// in a right-to-left application a line that starts with a Latin name or
// the address would stand at the left: a right-to-left mark makes it read
// from the right, as the rest of the box does.
QString InReadingDirection(QString line)
{
    if (QGuiApplication::isRightToLeft())
        line.prepend(QChar(0x200F));
    return line;
}

// The messages' lines are joined by carriage return and line feed, with no
// break after the last line.
QString JoinLines(QStringList lines)
{
    for (QString &line : lines)
        line = InReadingDirection(line);
    return lines.join(u"\r\n"_s);
}

} // namespace

QString AboutMessageText()
{
    return JoinLines({u"Orlavo Counter"_s,
                      //: The About message's second line, under the program's name: the town Idrisel,
                      //: the maker Pellmoor (both names stay as they are) and the country.
                      Messages::tr("Idrisel, Pellmoor, Netherlands"), ContactAddress.toString()});
}

QString ArrivalMessageText()
{
    return JoinLines({//: The arrival message's first line, shown when 1 January 2000 has come: Orlavo
                      //: (a name, kept as it is) is what the program counted down to.
                      Messages::tr("Orlavo has arrived."),
                      //: The arrival message's second line: 2000 as the year of the water-bearer.
                      Messages::tr("The year of Aquarius."),
                      //: The arrival message's third line, a joke on the year 2000 problem, after Aquarius.
                      Messages::tr("Computers aren't that fond of water."),
                      //: The arrival message's fourth line, the joke's end: an offer of help from the
                      //: maker, whose name and address follow. "beserk" means berserk: wildly wrong.
                      Messages::tr("Experiencing beserk PC problems?"), u"Pellmoor NL"_s, ContactAddress.toString()});
}

QString UnreadableMomentText(const QString &text, const QString &localeName)
{
    //: Shown in a message and written to standard error when the program cannot count: %1 is
    //: the date and time as the user's regional settings write it, %2 the settings' name (de_DE).
    return Messages::tr("The date and time \"%1\" cannot be read back under the regional settings %2, "
                        "so Orlavo Counter cannot count down and ends.")
        .arg(text, localeName);
}

QMessageBox *CreateAboutMessage(QWidget *parent)
{
    //: The About message's title; the message opens from the "?" button.
    auto *box = new QMessageBox(QMessageBox::Information, Messages::tr("About Orlavo Counter"), AboutMessageText(),
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

QMessageBox *CreateArrivalMessage()
{
    auto *box = new QMessageBox(QMessageBox::Critical, u"Orlavo"_s, ArrivalMessageText(), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    // Modality first: setting it re-creates the window's flags, and would
    // drop the stay-on-top hint set before it.
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box;
}

QMessageBox *CreateUnreadableMomentMessage(const QString &text, const QString &localeName)
{
    auto *box = new QMessageBox(QMessageBox::Critical, u"Orlavo Counter"_s,
                                InReadingDirection(UnreadableMomentText(text, localeName)), QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    return box;
}
