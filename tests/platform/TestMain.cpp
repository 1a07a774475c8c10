#include "TestDialog.h"

#include "GuiTests.h"

int main(int argc, char** argv)
{
    RegisterTestDialogs();
    return RunGuiTests(argc, argv);
}
