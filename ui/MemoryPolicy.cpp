// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MemoryPolicy.h"

#ifdef SAGOMARIO_MIMALLOC
#include <mimalloc.h>
#endif

// Picture-sized buffers (a 12-megapixel picture, its grey, its levels) come and go with
// every question. mimalloc, linked into the program, serves every allocation in the
// process and gives freed memory back soon; measured over a game of ten such questions
// it peaks lowest of glibc as it comes, glibc keeping what it frees, and mimalloc with
// large pages, for the same time on the dialog's thread. Its options are fixed here, so
// that nothing in the player's environment changes them; the sanitizer builds keep
// their own allocator and leave this out.
void SetMemoryPolicy()
{
#ifdef SAGOMARIO_MIMALLOC
    // Large pages cost fewer faults on fresh buffers but hold up to 2 MB more of each.
    mi_option_disable(mi_option_large_os_pages);
    mi_option_enable(mi_option_allow_decommit);
#endif
}
