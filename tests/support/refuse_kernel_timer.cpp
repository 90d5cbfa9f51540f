// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The kernel timers of a sandbox that refuses them. Preloaded into a
// program (LD_PRELOAD), or linked into a test, it answers the calls that
// ORLAVO_REFUSE_TIMERFD names ("create", "settime" or both) with EPERM, as
// seccomp filters do; the others, and all calls while the variable is unset,
// go through to the C library (or to whatever other preload, libfaketime,
// comes next).
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/timerfd.h>

namespace {

bool Refuses(const char *call)
{
    const char *refused = std::getenv("ORLAVO_REFUSE_TIMERFD");
    return refused && std::strstr(refused, call);
}

template <typename Function>
Function *Next(const char *name)
{
    return reinterpret_cast<Function *>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int timerfd_create(int clockId, int flags) noexcept
{
    if (Refuses("create")) {
        errno = EPERM;
        return -1;
    }
    static auto *next = Next<int(int, int)>("timerfd_create");
    return next(clockId, flags);
}

extern "C" int timerfd_settime(int fd, int flags, const itimerspec *value, itimerspec *previous) noexcept
{
    if (Refuses("settime")) {
        errno = EPERM;
        return -1;
    }
    static auto *next = Next<int(int, int, const itimerspec *, itimerspec *)>("timerfd_settime");
    return next(fd, flags, value, previous);
}
