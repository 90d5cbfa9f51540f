#pragma once

#include <QString>
#include <QStringView>

class QMessageBox;
class QWidget;

// The maker's contact address, the last line of both messages. It lies in a
// reserved domain, so that it never reaches a real mailbox.
inline constexpr QStringView ContactAddress = u"orlavo@pellmoor.example";

QString AboutMessageText();
QString ArrivalMessageText();

// The About message, modal to the program's windows; `parent` is the window.
QMessageBox *CreateAboutMessage(QWidget *parent);
// The arrival message, above the windows of every program.
QMessageBox *CreateArrivalMessage();
