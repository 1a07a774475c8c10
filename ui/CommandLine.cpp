// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <QuizPackage.h>
#include <VersionText.h>

#include <cctype>
#include <filesystem>
#include <string_view>

namespace
{
// Turns the arguments into one value that says to play, to show help or the version, or to report
// an error. Parse walks them once, and help, version, an unknown option or a second path ends the
// walk at once; the disk is looked at only afterwards, for the path that remains. Errors start
// from a fresh value, so nothing read earlier stays in them.
CommandLine Wrong(const std::string& what)
{
    CommandLine line;
    line.action = CommandLine::Action::Wrong;
    line.error = "sagomario: " + what + " (sagomario --help per l'aiuto)";
    return line;
}

// A quiz is named by its catalogue too, in any letter case.
bool IsCatalogue(const std::string& path)
{
    // With an error code a failed lookup counts as "no" instead of throwing.
    std::error_code ec;
    std::string name = std::filesystem::path(path).filename().string();
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name == "config.txt" && std::filesystem::is_regular_file(path, ec);
}

// A lone "-" is a path, and the size test also keeps front() off an empty argument.
bool IsOption(std::string_view argument)
{
    return argument.size() > 1 && argument.front() == '-';
}
} // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv)
{
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Only the first "--" is dropped; a second one is taken as a path.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            return CommandLine{Action::Help, {}, {}};
        } else if (!optionsEnded && argument == "--version") {
            return CommandLine{Action::Version, {}, {}};
        } else if (!optionsEnded && argument == "--schermo-intero") {
            line.fullScreen = true;
        } else if (!optionsEnded && IsOption(argument)) {
            return Wrong("opzione sconosciuta: " + std::string(argument));
        } else if (!line.folder.empty()) {
            return Wrong("una cartella sola, non anche " + std::string(argument));
        } else {
            line.folder = argument;
        }
    }
    std::error_code ec;
    // No path means the working directory, left unchecked here. Directories come first, so one
    // named like a package still counts as a folder.
    if (line.folder.empty() || std::filesystem::is_directory(line.folder, ec) || IsCatalogue(line.folder))
        return line;
    // A missing "manca.sagomario" is reported as a file, a missing "manca" as a folder.
    if (QuizPackage::IsPackageName(line.folder))
        return std::filesystem::is_regular_file(line.folder, ec)
                   ? line
                   : Wrong("il file " + line.folder + " non esiste");
    return Wrong("la cartella " + line.folder + " non esiste");
}

// Written apart from the comparisons in Parse, so a new option must be added in both.
std::string CommandLine::HelpText()
{
    return "Uso: sagomario [CARTELLA | QUIZ.sagomario]\n"
           "Quiz di immagini: indovina la figura dalla sua sagoma.\n"
           "\n"
           "Gioca il quiz di CARTELLA, la cartella che contiene Config, o la cartella\n"
           "Config stessa, o il suo Config.txt, in qualunque maiuscolo o minuscolo;\n"
           "o il quiz in un file, QUIZ.sagomario (o .zip), estratto in una cartella\n"
           "temporanea che se ne va con la fine del gioco.\n"
           "Senza CARTELLA gioca il quiz della cartella di lavoro; se non ne trova uno,\n"
           "chiede quale aprire.\n"
           "\n"
           "      --schermo-intero  gioca a schermo intero, come alla lavagna (F11 lo\n"
           "                        lascia e lo riprende)\n"
           "  -h, --help            mostra questo aiuto ed esce\n"
           "      --version         mostra la versione ed esce\n";
}

std::string CommandLine::VersionText()
{
    // Without the leading :: the name would find this member, which takes no argument.
    return ::VersionText("sagomario");
}
