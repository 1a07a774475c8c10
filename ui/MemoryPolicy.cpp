#include "MemoryPolicy.h"

#ifdef SAGOMARIO_MIMALLOC
#include <mimalloc.h>
#endif

// Picture-sized buffers (a 12-megapixel picture, its grey, its levels) come and go with
// every question. On a virtual machine touching fresh small pages costs more than the
// work done on them, so the allocator takes them in large pages where the system offers
// them. mimalloc, linked into the program, serves every allocation in the process; the
// sanitizer builds keep their own allocator and leave this out.
void SetMemoryPolicy()
{
#ifdef SAGOMARIO_MIMALLOC
    mi_option_enable(mi_option_large_os_pages);
#endif
}
