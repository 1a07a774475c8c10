// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include <PictureReader.h>
#include <VersionText.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <optional>

namespace
{
// Read before the window system starts, so that --help and --version need no display.
// Returns the exit status when the command line asks for no window.
std::optional<int> ParseArguments(const QStringList& arguments, QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("L'editor dei quiz di Sagomario"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("mostra questo aiuto"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("mostra la versione ed esce"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("CARTELLA"),
        QStringLiteral("la cartella del quiz, la sua cartella Config o il suo Config.txt; o il quiz in un "
                       "file .sagomario, da estrarre in una cartella nuova"));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "sagomario-editor: %s\n", qUtf8Printable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(qUtf8Printable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::fputs(VersionText("sagomario-editor").c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    QCommandLineParser parser;
    {
        // An application without the window system: the help names the program from it.
        QCoreApplication probe(argc, argv);
        InstallItalianTexts(probe);
        if (const std::optional<int> status = ParseArguments(QCoreApplication::arguments(), parser))
            return *status;
    }
    SilencePictureDecoders();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sagomario-editor"));
    QApplication::setOrganizationName(QStringLiteral("sagomario"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/sagomario-editor.png")));
    InstallItalianTexts(application);
    MainWindow window;
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.OpenOrOfferNew(QDir(parser.positionalArguments().front()).absolutePath());
    return application.exec();
}
