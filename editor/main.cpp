#include "MainWindow.h"

#include <PictureReader.h>
#include <VersionText.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>

#include <algorithm>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    // Answered before the application starts, so that it needs no display.
    if (std::any_of(argv + 1, argv + argc,
                    [](const char* a) { return std::string_view(a) == "--version"; })) {
        std::cout << VersionText("sagomario-editor");
        return 0;
    }
    SilencePictureDecoders();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sagomario-editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/sagomario-editor.png")));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("L'editor dei quiz di Sagomario"));
    parser.addHelpOption();
    // Listed in the help; answered above.
    parser.addOption(
        QCommandLineOption(QStringLiteral("version"), QStringLiteral("mostra la versione ed esce")));
    parser.addPositionalArgument(QStringLiteral("CARTELLA"),
                                 QStringLiteral("la cartella che contiene Config"));
    parser.process(application);
    MainWindow window;
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.OpenOrOfferNew(QDir(parser.positionalArguments().front()).absolutePath());
    return application.exec();
}
