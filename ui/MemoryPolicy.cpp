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
    // Freed at once, not after a while: the next question's picture is worked out while
    // the one shown is played, and memory still held from the last one adds to that
    // peak (some 35 MB at 24 megapixels), for no measurable time on the dialog's thread.
    mi_option_set(mi_option_decommit_delay, 0);
#endif
}
