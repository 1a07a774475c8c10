#include "CheckCommand.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    // An author's tool: it draws only into images and never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunCheckCommand(arguments, std::cout, std::cerr);
}
