#include "display_guard.h"
#include "fmain.h"
#include "program_identity.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    BeginDisplayGuard("orlavo-counter");
    QApplication application(argc, argv);
    EndDisplayGuard();
    SetProgramIdentity();

    fMain window;
    window.Form_Load();
    // Started after the target, the program has already said so and ended.
    if (window.HasEnded())
        return window.ExitCode();
    window.ShowCentred();
    return application.exec();
}
