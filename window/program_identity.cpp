#include "program_identity.h"

#include "orlavo_identity.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

void SetProgramIdentity()
{
    QApplication::setOrganizationName(u"Pellmoor"_s);
    QApplication::setApplicationName(u"Orlavo Counter"_s);
    QApplication::setApplicationVersion(QString::fromLatin1(OrlavoVersion));
    QApplication::setDesktopFileName(QString::fromLatin1(OrlavoAppId));
    QIcon clockFace;
    clockFace.addFile(u":/pictures/clock-16.xpm"_s);
    clockFace.addFile(u":/pictures/clock-32.xpm"_s);
    QApplication::setWindowIcon(clockFace);
}
