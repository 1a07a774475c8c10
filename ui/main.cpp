#include "Sagomario.h"
#include "Sagomario_rc.h"

#include <malloc.h>

// Constructed before main, as the framework expects of the application object.
CSagomarioApp theApp;

int main(int argc, char** argv)
{
    // Every outline drawn allocates and frees a few picture-sized images. By default
    // glibc hands such blocks back to the system at once and faults them in afresh
    // on the next redraw, which makes the help slider follow a large photo at a third
    // of the speed; keeping them costs only the game's peak memory.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    RegisterSagomarioResources();
    return AfxWinMain(argc, argv);
}
