// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizPackage.h"

#include "ArchiveReading.h"
#include "PackageNames.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace QuizPackage
{
namespace
{
using PackageNames::Folded;

// The entry is the catalogue, Config.txt in any letter case, after `depth` folders of
// which the last is Config.
bool IsCatalogue(const PackageEntry& entry, std::size_t depth)
{
    // At depth 2, "Quiz/Config/config.TXT" has the three parts required.
    if (entry.folder || entry.parts.size() != depth + 1 || Folded(entry.parts.back()) != "config.txt")
        return false;
    // Depth 0 is answered first, as there is no folder part before the file to look at.
    return depth == 0 || Folded(entry.parts[depth - 1]) == "config";
}

struct Layout
{
    std::string refusal;
    Unpacked unpacked;
    UnpackPlan plan;
};

Layout Place(const std::vector<PackageEntry>& entries)
{
    Layout layout;
    std::size_t depth = 0;
    // The entry count stands for "not found", being one past the last index.
    std::size_t found = entries.size();
    // The order settles archives that fit more than one layout: Config at the root wins, then bare
    // content, then a Config inside one top folder. Within a layout the first entry in the archive
    // wins.
    for (std::size_t want : {1, 0, 2}) {
        for (std::size_t i = 0; i < entries.size() && found == entries.size(); ++i)
            if (IsCatalogue(entries[i], want))
                found = i;
        if (found < entries.size()) {
            depth = want;
            break;
        }
    }
    if (found == entries.size()) {
        layout.refusal = "non contiene un quiz: manca la cartella Config con il suo Config.txt";
        return layout;
    }
    const PackageEntry& catalogue = entries[found];
    // The folded top is for matching entries; the one kept in unpacked has the archive's spelling,
    // which ArchiveName gives back.
    const std::string top = depth == 2 ? Folded(catalogue.parts[0]) : std::string();
    layout.unpacked.top = depth == 2 ? catalogue.parts[0] + "/" : std::string();
    layout.unpacked.contentAtRoot = depth == 0;
    if (depth > 0)
        layout.unpacked.config = catalogue.parts[depth - 1];
    layout.plan.catalogue = found;
    for (const PackageEntry& entry : entries) {
        // With bare content "foto/a.jpg" goes to "Config/foto/a.jpg"; with a top folder
        // "Quiz/Config/a.jpg" goes to "Config/a.jpg". Entries outside that top folder, and the top
        // folder itself, keep an empty target and are left out.
        std::string target;
        if (depth == 0)
            target = "Config/" + PackageNames::Joined(entry.parts);
        else if (depth == 1)
            target = PackageNames::Joined(entry.parts);
        else if (entry.parts.size() > 1 && Folded(entry.parts[0]) == top)
            target = PackageNames::Joined(entry.parts, 1);
        // Pushed even when empty, so that targets and entries share their indexes.
        layout.plan.targets.push_back(target);
    }
    return layout;
}

// Removes the content but keeps the folder, which belongs to the caller. An item that cannot be
// removed does not stop the others.
void Empty(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

Unpacked UnpackFrom(const ArchiveSource& source, const std::string& folder)
{
    std::vector<PackageEntry> entries;
    Unpacked refused;
    // Nothing is written to the folder until the survey and the layout have both been accepted.
    refused.refusal = SurveyArchive(source, entries);
    if (!refused.refusal.empty())
        return refused;
    Layout layout = Place(entries);
    if (!layout.refusal.empty()) {
        refused.refusal = layout.refusal;
        return refused;
    }
    layout.unpacked.refusal = ExtractArchive(source, entries, layout.plan, folder);
    // A failed extraction may leave part of the quiz behind.
    if (!layout.unpacked.refusal.empty())
        Empty(folder);
    return layout.unpacked;
}
} // namespace

bool IsPackageName(const std::string& path)
{
    const std::string name = Folded(fs::path(path).filename().string());
    for (const std::string ending : {".sagomario", ".zip"})
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return true;
    return false;
}

// Undoes what Place did to a name. With top "Quiz/" and config "CONFIG", "Config/a.jpg" becomes
// "Quiz/CONFIG/a.jpg"; with the content at the root it becomes "a.jpg".
std::string Unpacked::ArchiveName(const std::string& unpacked) const
{
    const std::vector<std::string> parts = PackageNames::Parts(unpacked);
    // Files beside the Config folder lost only the top folder.
    if (parts.empty() || Folded(parts[0]) != "config")
        return top + unpacked;
    if (contentAtRoot)
        return PackageNames::Joined(parts, 1);
    return top + config + (parts.size() > 1 ? "/" + PackageNames::Joined(parts, 1) : std::string());
}

Unpacked Unpack(const std::string& package, const std::string& folder)
{
    Unpacked refused;
    const int fd = open(package.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat file;
    // The check is made on the open descriptor, so it concerns the very file that is then read.
    if (fd < 0 || fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        // errno is meaningful only when open failed, and is read before close could change it.
        refused.refusal = fd < 0 && errno == ENOENT ? "il file non esiste" : "non \u00e8 un file che si possa leggere";
        if (fd >= 0)
            close(fd);
        return refused;
    }
    ArchiveSource source;
    source.fd = fd;
    Unpacked unpacked = UnpackFrom(source, folder);
    close(fd);
    return unpacked;
}

Unpacked UnpackBytes(const void* bytes, std::size_t size, const std::string& folder)
{
    ArchiveSource source;
    source.bytes = bytes;
    source.size = size;
    return UnpackFrom(source, folder);
}
} // namespace QuizPackage
