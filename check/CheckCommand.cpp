#include "CheckCommand.h"

#include "ContactSheet.h"
#include "FolderCheck.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <optional>
#include <ostream>

namespace
{
const char kUsage[] = "uso: sagomario-check [--sheet FOGLIO.png] [CARTELLA]\n"
                      "Controlla la cartella dei dati CARTELLA/Config come la legge il gioco\n"
                      "(CARTELLA: la cartella di lavoro, se manca).\n"
                      "  --sheet FOGLIO.png  disegna anche il foglio dei provini, una riga per domanda\n";

struct Options
{
    std::string folder = ".";
    std::optional<std::string> sheet;
    bool help = false;
};

// Nothing on failure, with the reason told on err.
std::optional<Options> Parse(const std::vector<std::string>& arguments, std::ostream& err)
{
    Options options;
    bool folderGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "--sheet") {
            if (i + 1 == arguments.size()) {
                err << "errore: --sheet vuole il nome del foglio da scrivere\n";
                return std::nullopt;
            }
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
    if (!options.help && !std::filesystem::is_directory(options.folder, error)) {
        err << "errore: " << options.folder << ": cartella inesistente\n";
        return std::nullopt;
    }
    return options;
}

std::string Count(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The folder as the author named it, and what the check found.
std::string SheetTitle(const std::string& folder, const std::string& counts)
{
    const std::filesystem::path config = (std::filesystem::path(folder) / "Config").lexically_normal();
    return "Sagomario · " + config.generic_string() + " · " + counts;
}
} // namespace

int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const std::optional<Options> options = Parse(arguments, err);
    if (!options) {
        err << kUsage;
        return kUsageError;
    }
    if (options->help) {
        out << kUsage;
        return kNoErrors;
    }
    const FolderCheck check = CheckFolder(options->folder);
    for (const Finding& finding : check.findings.All())
        out << FormatFinding(finding) << "\n";
    const int errors = check.findings.Count(Severity::Error);
    const std::string counts = Count(errors, "errore", "errori") + ", " +
                               Count(check.findings.Count(Severity::Warning), "avviso", "avvisi");
    out << counts << "\n";
    if (options->sheet) {
        const QImage sheet = DrawContactSheet(check, SheetTitle(options->folder, counts));
        if (!sheet.save(QString::fromStdString(*options->sheet))) {
            err << "errore: " << *options->sheet << ": impossibile scrivere il foglio\n";
            return kErrors;
        }
    }
    return errors > 0 ? kErrors : kNoErrors;
}
