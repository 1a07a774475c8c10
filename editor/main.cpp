#include "MainWindow.h"

#include <PictureReader.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>

int main(int argc, char** argv)
{
    SilencePictureDecoders();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sagomario-editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/sagomario-editor.png")));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("L'editor dei quiz di Sagomario"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("CARTELLA"),
                                 QStringLiteral("la cartella che contiene Config"));
    parser.process(application);
    MainWindow window;
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.OpenOrOfferNew(QDir(parser.positionalArguments().front()).absolutePath());
    return application.exec();
}
