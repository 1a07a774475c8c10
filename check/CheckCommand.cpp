// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckCommand.h"

#include "ContactSheet.h"
#include "FolderCheck.h"
#include "PackageCheck.h"

#include <QuizPackage.h>
#include <VersionText.h>

#include <QImage>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>

namespace fs = std::filesystem;

namespace
{
// Goes to out when asked for with the help option, and to err after a command line that was
// refused.
const char kUsage[] = "uso: sagomario-check [--sheet FOGLIO.png] [CARTELLA]\n"
                      "     sagomario-check [--sheet FOGLIO.png] QUIZ.sagomario\n"
                      "Controlla la cartella dei dati CARTELLA/Config come la legge il gioco\n"
                      "(CARTELLA: la cartella di lavoro, se manca), o il quiz in un file come\n"
                      "il gioco lo estrae, nominandone i file come li contiene l'archivio.\n"
                      "  --sheet FOGLIO.png  disegna anche il foglio dei provini, una riga per domanda\n"
                      "  --version           mostra la versione ed esce\n";

// The command line once read. Parse fills it in and checks that the folder exists, while the
// sheet's name is judged later, by SheetRefusal.
struct Options
{
    // Holds either the folder that contains Config or the path of a package file; RunCheckCommand
    // tells them apart.
    std::string folder = ".";
    std::optional<std::string> sheet;
    bool help = false;
    bool version = false;
};

// Nothing on failure, with the reason told on err.
std::optional<Options> Parse(const std::vector<std::string>& arguments, std::ostream& err)
{
    Options options;
    bool folderGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            // Parsing goes on, so a wrong option after this one still refuses the whole command.
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--sheet") {
            if (i + 1 == arguments.size()) {
                err << "errore: --sheet vuole il nome del foglio da scrivere\n";
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like, even one with a leading dash, and
            // steps over it so that it is not read as the folder. If the option is repeated, the
            // last name stays.
            options.sheet = arguments[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            err << "errore: opzione sconosciuta " << argument << "\n";
            return std::nullopt;
        } else if (folderGiven) {
            err << "errore: una cartella sola, non anche " << argument << "\n";
            return std::nullopt;
        } else {
            options.folder = argument;
            folderGiven = true;
        }
    }
    std::error_code error;
    // Help and version need no folder, so they work even where the default one is no use.
    // Otherwise the path must be a directory, or a regular file with a package's name.
    if (!options.help && !options.version && !std::filesystem::is_directory(options.folder, error) &&
        !(QuizPackage::IsPackageName(options.folder) && std::filesystem::is_regular_file(options.folder, error))) {
        err << "errore: " << options.folder << ": cartella inesistente\n";
        return std::nullopt;
    }
    return options;
}

// Works byte by byte. The lambda takes an unsigned char because tolower is undefined for negative
// values, which a plain char may hold for bytes above 127.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The image format that the sheet's name asks for; nothing for any other name, so that
// no file is ever opened for a sheet that could not be written.
const char* SheetFormat(const std::string& sheet)
{
    // The extension includes its dot and is only the last one: "foglio.v2.PNG" gives ".png".
    const std::string suffix = Lower(fs::path(sheet).extension().string());
    if (suffix == ".png")
        return "PNG";
    if (suffix == ".jpg" || suffix == ".jpeg")
        return "JPEG";
    return nullptr;
}

// The sheet would land among the quiz's own files, where it could replace a picture the
// game reads. Any letter case of Config counts, as the game finds it in any.
bool InsideConfig(const std::string& folder, const std::string& sheet)
{
    std::error_code error;
    // The sheet need not exist yet: weakly_canonical resolves the part of the path that does and
    // tidies the rest, so links and ".." cannot hide that the target lies in Config.
    const fs::path target = fs::weakly_canonical(fs::absolute(sheet, error), error);
    // A package is a file and not a directory, so the iterator fails on it at once and the answer
    // is false.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's own error, so that trouble with one entry does not end the
        // search.
        std::error_code kind;
        if (Lower(it->path().filename().string()) != "config" || !it->is_directory(kind))
            continue;
        const fs::path config = fs::weakly_canonical(it->path(), kind);
        // Compares whole path components, not characters. With /q/Config, the target
        // /q/Config/a.png uses up every component and is inside, while /q/Config2/a.png differs at
        // the second name. Passing both ends keeps a shorter target within its range.
        const auto mismatch = std::mismatch(config.begin(), config.end(), target.begin(), target.end());
        if (mismatch.first == config.end())
            return true;
    }
    return false;
}

// Written beside its place and renamed over it only once complete: a failure at any
// point leaves whatever file had the name as it was.
bool WriteSheet(const QImage& sheet, const std::string& path, const char* format)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!sheet.save(&file, format)) {
        // Drops the partial data, so the file that already had the name is not replaced.
        file.cancelWriting();
        return false;
    }
    // The rename happens here, so success is known only from this result and not from the save
    // before it.
    return file.commit();
}

// Why the sheet cannot be written there; empty when it can be tried.
std::string SheetRefusal(const Options& options)
{
    // Call only when a sheet was asked for, as the option is dereferenced unchecked. The name is
    // judged first because that needs no look at the disk.
    if (!SheetFormat(*options.sheet))
        return "il foglio si scrive solo in PNG o JPEG: il nome deve finire in .png, .jpg o .jpeg";
    if (InsideConfig(options.folder, *options.sheet))
        return "il foglio non va nella cartella Config, dove potrebbe prendere il posto di un file del gioco";
    return {};
}

// Only 1 takes the singular, so zero reads "0 errori".
std::string Count(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The folder as the author named it, and what the check found.
std::string SheetTitle(const std::string& folder, const std::string& counts)
{
    // Normalising turns the default "./Config" into plain "Config" and folds any ".." in the name
    // without touching the disk.
    const std::filesystem::path config = (std::filesystem::path(folder) / "Config").lexically_normal();
    return "Sagomario · " + config.generic_string() + " · " + counts;
}
} // namespace

// Runs the command from arguments to exit code: parse, answer help or version, refuse a bad sheet
// name, check, print the findings and their counts, then draw the sheet if asked. Results go to
// out and the reasons for failing to err.
int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const std::optional<Options> options = Parse(arguments, err);
    if (!options) {
        err << kUsage;
        return kUsageError;
    }
    // Tested before the version, so help wins when both are given.
    if (options->help) {
        out << kUsage;
        return kNoErrors;
    }
    if (options->version) {
        out << VersionText("sagomario-check");
        return kNoErrors;
    }
    // Decided before the check runs, so a refused sheet prints no findings and leaves only its
    // reason on err.
    if (options->sheet) {
        const std::string refusal = SheetRefusal(*options);
        if (!refusal.empty()) {
            err << "errore: " << *options->sheet << ": " << refusal << "\n";
            return kErrors;
        }
    }
    // A directory whose name looks like a package's is still checked as a folder.
    const bool package = QuizPackage::IsPackageName(options->folder) && !fs::is_directory(options->folder);
    const FolderCheck check = package ? CheckPackage(options->folder) : CheckFolder(options->folder);
    for (const Finding& finding : check.findings.All())
        out << FormatFinding(finding) << "\n";
    const int errors = check.findings.Count(Severity::Error);
    const std::string counts = Count(errors, "errore", "errori") + ", " +
                               Count(check.findings.Count(Severity::Warning), "avviso", "avvisi");
    out << counts << "\n";
    if (options->sheet) {
        const QImage sheet = DrawContactSheet(
            check, package ? "Sagomario · " + options->folder + " · " + counts : SheetTitle(options->folder, counts));
        // The format cannot be null here, because SheetRefusal has already turned away names
        // without one. The findings are printed by now, so a failed write loses only the sheet,
        // though it makes the exit code kErrors even when the quiz has no errors.
        if (!WriteSheet(sheet, *options->sheet, SheetFormat(*options->sheet))) {
            err << "errore: " << *options->sheet << ": impossibile scrivere il foglio\n";
            return kErrors;
        }
    }
    // Warnings alone still end with kNoErrors.
    return errors > 0 ? kErrors : kNoErrors;
}
