// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loaded before everything else (LD_PRELOAD), makes every std::thread fail to start, as
// when the system has no threads left; the libraries' own threads (OpenCV's pool) still
// start. pthread.h stays out: its declaration would clash with this definition.
#include <dlfcn.h>

#include <cerrno>
#include <cstring>

namespace
{
using Create = int (*)(unsigned long*, const void*, void* (*)(void*), void*);
}

extern "C" int pthread_create(unsigned long* thread, const void* attributes, void* (*start)(void*), void* argument)
{
    Dl_info caller{};
    if (dladdr(__builtin_return_address(0), &caller) != 0 && caller.dli_fname != nullptr &&
        std::strstr(caller.dli_fname, "libstdc++") != nullptr)
        return EAGAIN;
    const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return create(thread, attributes, start, argument);
}
