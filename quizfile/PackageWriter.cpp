// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArchiveReading.h"
#include "PackageNames.h"
#include "QuizPackage.h"
#include "Utf8Locale.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace QuizPackage
{
namespace
{
// Freeing also closes an archive still open, which may write to the descriptor, so the descriptor
// must outlive the Writer. Pack keeps it open until WriteTo has returned.
struct WriterCloser
{
    void operator()(archive* a) const { archive_write_free(a); }
};
using Writer = std::unique_ptr<archive, WriterCloser>;
using EntryPtr = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

// The Config folder, found in any letter case as the game finds it.
fs::path ConfigOf(const fs::path& base)
{
    std::error_code error;
    // The exact spelling wins where a folder holds both "Config" and "config"; otherwise the first
    // match in directory order is taken.
    if (fs::is_directory(base / "Config", error))
        return base / "Config";
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error))
        if (PackageNames::Folded(it->path().filename().string()) == "config" && it->is_directory(error))
            return it->path();
    return {};
}

struct Packed
{
    fs::path path;
    std::string name; // under Config/
    bool folder;
};

// What goes in: the folder's files and folders, a linked photo as the file it leads to;
// in name order, so that the same quiz packs the same. Folder links are not followed.
std::vector<Packed> Contents(const fs::path& config, std::string& why)
{
    std::vector<Packed> contents;
    std::error_code error;
    long long total = 0;
    for (fs::recursive_directory_iterator it(config, error), end; !error && it != end; it.increment(error)) {
        // Errors about one item go to their own code, because an error in the loop's code ends the
        // walk and refuses the whole quiz.
        std::error_code kind;
        // is_directory follows links, so the link test must come with it. A linked folder then
        // fails is_regular_file too and is skipped, as is a broken link.
        const bool folder = !it->is_symlink(kind) && it->is_directory(kind);
        if (!folder && !it->is_regular_file(kind))
            continue;
        total += folder ? 0 : (long long)it->file_size(kind);
        // The name starts with "Config/" however the folder is spelled on disk.
        contents.push_back({it->path(), "Config/" + it->path().lexically_relative(config).generic_string(), folder});
    }
    const bool catalogue = std::any_of(contents.begin(), contents.end(), [](const Packed& item) {
        return !item.folder && PackageNames::Folded(item.name) == "config/config.txt";
    });
    // A failed walk is reported first, since a catalogue that was not reached would look missing.
    // The count adds one for the Config folder's own entry, which WriteTo writes: 999 items pass,
    // 1000 do not.
    if (error)
        why = "la cartella Config non si legge tutta";
    else if (!catalogue)
        why = "manca il catalogo Config.txt: il quiz va prima salvato";
    else if (contents.size() + 1 > PackageLimits::kEntries)
        why = "il quiz ha pi\u00f9 di " + std::to_string(PackageLimits::kEntries) + " file";
    else if (total > PackageLimits::kUnpackedBytes)
        why = "il quiz occupa pi\u00f9 di 1 GB";
    // A folder's name is a prefix of the names inside it, so it still sorts before its content.
    std::sort(contents.begin(), contents.end(), [](const Packed& a, const Packed& b) { return a.name < b.name; });
    return contents;
}

bool AddEntry(archive* a, const Packed& item)
{
    EntryPtr entry(archive_entry_new(), &archive_entry_free);
    struct stat info;
    // stat follows links, so a linked photo gets the size and time of the file it leads to.
    if (stat(item.path.c_str(), &info) != 0)
        return false;
    // The closing "/" is how a ZIP marks a folder.
    archive_entry_set_pathname_utf8(entry.get(), (item.folder ? item.name + "/" : item.name).c_str());
    archive_entry_set_filetype(entry.get(), item.folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), item.folder ? 0755 : 0644);
    archive_entry_set_mtime(entry.get(), info.st_mtime, 0);
    // The size is declared before the content is read; the count kept in left checks that the two
    // agree.
    archive_entry_set_size(entry.get(), item.folder ? 0 : info.st_size);
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
        return false;
    if (item.folder)
        return true;
    std::ifstream in(item.path, std::ios::binary);
    std::vector<char> block(64 * 1024);
    long long left = info.st_size;
    // The last read usually fails for being short, yet its bytes count: a file of 100000 bytes
    // comes as 65536 and then 34464. Hence gcount is tested, not the stream, before writing.
    while (in) {
        in.read(block.data(), std::streamsize(block.size()));
        if (in.gcount() == 0)
            break;
        if (archive_write_data(a, block.data(), std::size_t(in.gcount())) != in.gcount())
            return false;
        left -= in.gcount();
    }
    // A file that changed size meanwhile would give a package that lies about it.
    return left == 0;
}

std::string WriteTo(int fd, const fs::path& config, const std::vector<Packed>& contents)
{
    // Declared before the writer, so that it is destroyed after it and covers all of the writer's
    // work.
    const Utf8Locale utf8;
    Writer a(archive_write_new());
    // The order is fixed: the format before its option, both before opening, and opening before
    // the first header. The first failure stops the chain.
    if (!a || archive_write_set_format_zip(a.get()) != ARCHIVE_OK ||
        archive_write_set_format_option(a.get(), "zip", "hdrcharset", "UTF-8") != ARCHIVE_OK ||
        archive_write_open_fd(a.get(), fd) != ARCHIVE_OK || !AddEntry(a.get(), {config, "Config", true}))
        return "l'archivio non si pu\u00f2 scrivere";
    for (const Packed& item : contents)
        if (!AddEntry(a.get(), item))
            return "il file " + item.path.string() + " non si legge";
    // Closing writes the ZIP's central directory. It is done explicitly because the deleter would
    // drop an error from it.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return "l'archivio non si pu\u00f2 scrivere";
    return {};
}

// Compares whole path components, so "/q/Config2" is not inside "/q/Config", while a folder is
// inside itself. Both paths must be resolved beforehand.
bool Inside(const fs::path& inner, const fs::path& outer)
{
    const auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch.first == outer.end();
}
} // namespace

std::string Pack(const std::string& base, const std::string& package)
{
    std::error_code error;
    const fs::path config = ConfigOf(base);
    if (config.empty())
        return "manca la cartella Config del quiz";
    // Links are resolved so that one leading into Config is recognised, and so that saving over a
    // link replaces the file it leads to. The weak form allows a target that does not exist yet.
    const fs::path target = fs::weakly_canonical(fs::absolute(package, error), error);
    if (Inside(target, fs::weakly_canonical(config, error)))
        return "il file non va nella cartella Config, tra i file del quiz stesso";
    std::string why;
    const std::vector<Packed> contents = Contents(config, why);
    if (!why.empty())
        return why;
    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // writes the chosen name over the X's in this string.
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return "nella cartella " + target.parent_path().string() + " non si pu\u00f2 scrivere";
    why = WriteTo(fd, config, contents);
    // A package is made to be passed on: readable by others, as any file saved.
    fchmod(fd, 0644);
    if (why.empty() && (fsync(fd) != 0 || close(fd) != 0))
        why = "l'archivio non si pu\u00f2 scrivere";
    else if (!why.empty())
        close(fd);
    // Reached with no error only after fsync, so the target's name never passes to data that was
    // not flushed. Until then an existing package stays untouched.
    if (why.empty() && rename(temporary.c_str(), target.c_str()) != 0)
        why = "il file " + target.string() + " non si pu\u00f2 sostituire";
    if (!why.empty())
        unlink(temporary.c_str());
    return why;
}
} // namespace QuizPackage
