#include "MemoryPolicy.h"
#include "Sagomario.h"
#include "Sagomario_rc.h"

// Constructed before main, as the framework expects of the application object.
CSagomarioApp theApp;

int main(int argc, char** argv)
{
    SetMemoryPolicy();
    RegisterSagomarioResources();
    return AfxWinMain(argc, argv);
}
