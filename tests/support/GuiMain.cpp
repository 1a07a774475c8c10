#include "GuiTests.h"

// For the tests that open no dialog of a resource script.
int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv);
}
