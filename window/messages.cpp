#include "messages.h"

#include <QMessageBox>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The messages' lines are joined by carriage return and line feed, with no
// break after the last line.
QString JoinLines(const QStringList &lines)
{
    return lines.join(u"\r\n"_s);
}

} // namespace

QString AboutMessageText()
{
    return JoinLines({u"Orlavo Counter"_s, u"Idrisel, Pellmoor, Netherlands"_s, ContactAddress.toString()});
}

QString ArrivalMessageText()
{
    return JoinLines({u"Orlavo has arrived."_s, u"The year of Aquarius."_s, u"Computers aren't that fond of water."_s,
                      u"Experiencing beserk PC problems?"_s, u"Pellmoor NL"_s, ContactAddress.toString()});
}

QString UnreadableMomentText(const QString &text, const QString &localeName)
{
    return u"The date and time \"%1\" cannot be read back under the regional settings %2, "
           u"so Orlavo Counter cannot count down and ends."_s.arg(text, localeName);
}

QMessageBox *CreateAboutMessage(QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Information, u"About Orlavo Counter"_s, AboutMessageText(),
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
    auto *box = new QMessageBox(QMessageBox::Critical, u"Orlavo Counter"_s, UnreadableMomentText(text, localeName),
                                QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    return box;
}
