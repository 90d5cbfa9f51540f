#include "display_guard.h"
#include "fmain.h"
#include "orlavo_version.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    BeginDisplayGuard("orlavo-counter");
    QApplication application(argc, argv);
    EndDisplayGuard();

    QApplication::setOrganizationName(u"Pellmoor"_s);
    QApplication::setApplicationName(u"Orlavo Counter"_s);
    QApplication::setApplicationVersion(QString::fromLatin1(OrlavoVersion));
    QApplication::setDesktopFileName(u"example.pellmoor.OrlavoCounter"_s);
    QIcon clockFace;
    clockFace.addFile(u":/pictures/clock-16.xpm"_s);
    clockFace.addFile(u":/pictures/clock-32.xpm"_s);
    QApplication::setWindowIcon(clockFace);

    fMain window;
    window.Form_Load();
    if (window.HasEnded())
        return window.ExitCode();
    window.ShowCentred();
    return application.exec();
}
