// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts as the program does, with the languages and formats of its
// environment, and prints what the window and the About message then say,
// one "name=text" a line, instead of showing them.

#include "fixed_clock.h"
#include "fmain.h"
#include "messages.h"
#include "translators.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

void Print(const char *name, const QString &text)
{
    std::printf("%s=%s\n", name, qUtf8Printable(text));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString language = InstallTranslators(application, UserLanguages());
    QGuiApplication::setLayoutDirection(LayoutDirectionOf(language));

    fMain window(TestSupport::FixedClock(), fMain::SystemSettings());
    window.Form_Load();
    Print("language", language);
    Print("direction", QGuiApplication::layoutDirection() == Qt::RightToLeft ? u"rtl"_s : u"ltr"_s);
    Print("title", window.windowTitle());
    for (const int index : {0, 1, 2, 5, 3, 4})
        Print("caption", window.Label1[index]->text());
    Print("button", window.cmdAbout->accessibleName());
    Print("today", window.lToday->text());
    Print("seconds", window.sSeconds->text());
    const std::unique_ptr<QMessageBox> about(CreateAboutMessage(&window));
    Print("about", about->windowTitle());
    Print("ok", about->button(QMessageBox::Ok)->text());
    return 0;
}
