// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_end.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ORLAVO_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORLAVO_LEAK_CHECK 1
#endif
#ifdef ORLAVO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

int EndProgram(int status)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return status;
    std::fflush(nullptr);
#ifdef ORLAVO_LEAK_CHECK
    // The check the sanitizers make at exit, which _Exit skips.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
