// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArchiveReading.h"

#include "PackageNames.h"
#include "Utf8Locale.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
using PackageNames::Quoted;

const char kBroken[] = "l'archivio \u00e8 rovinato o incompleto";
const char kNoArchive[] = "non \u00e8 un archivio ZIP";
constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kScanBlock = 1024 * 1024;
// Records beyond the entries allowed, for the signature's bytes found by chance.
constexpr std::size_t kCentralRecords = 4 * PackageLimits::kEntries;

struct ArchiveCloser
{
    void operator()(archive* a) const { archive_read_free(a); }
};
using Archive = std::unique_ptr<archive, ArchiveCloser>;

// Only ZIP, read from its central directory as Windows reads it, with no decompression
// filter around it; names not marked UTF-8 are code page 437, as Windows writes them.
Archive Open(const ArchiveSource& source)
{
    Archive a(archive_read_new());
    if (!a || archive_read_support_format_zip_seekable(a.get()) != ARCHIVE_OK)
        return nullptr;
    archive_read_set_format_option(a.get(), "zip", "hdrcharset", "CP437");
    int opened = ARCHIVE_FATAL;
    if (source.fd >= 0) {
        if (lseek(source.fd, 0, SEEK_SET) == 0)
            opened = archive_read_open_fd(a.get(), source.fd, kReadBlock);
    } else {
        opened = archive_read_open_memory(a.get(), source.bytes, source.size);
    }
    return opened == ARCHIVE_OK ? std::move(a) : nullptr;
}

std::string TooMany()
{
    return "contiene pi\u00f9 di " + std::to_string(PackageLimits::kEntries) + " file";
}

// A file cut short still begins as a ZIP does.
std::string Unopened(const ArchiveSource& source)
{
    char start[4] = {};
    bool zip = false;
    if (source.fd >= 0)
        zip = pread(source.fd, start, sizeof start, 0) == 4 && PackageNames::StartsAsArchive(start, 4);
    else
        zip = source.size >= 4 && PackageNames::StartsAsArchive(source.bytes, 4);
    return zip ? kBroken : kNoArchive;
}

// libarchive reads the whole central directory into memory before it gives the first
// entry, so that a directory of millions of records would cost gigabytes before the
// count of entries could refuse it. Each record it keeps begins with this signature
// somewhere in the file, so counting them bounds it; the count stops at the first too
// many.
std::size_t CentralRecords(const ArchiveSource& source, std::size_t most)
{
    static const std::string_view signature("PK\1\2", 4);
    std::size_t count = 0;
    const auto countIn = [&count, most](std::string_view bytes) {
        for (std::size_t at = bytes.find(signature); at != std::string_view::npos && count <= most;
             at = bytes.find(signature, at + 1))
            ++count;
    };
    if (source.fd < 0) {
        countIn(std::string_view(static_cast<const char*>(source.bytes), source.size));
        return count;
    }
    // The last bytes of a block begin the next, for a signature across the two; being
    // shorter than it, they never hold one of their own.
    const std::size_t carry = signature.size() - 1;
    std::vector<char> block(kScanBlock + carry);
    std::size_t carried = 0;
    for (off_t offset = 0; count <= most;) {
        const ssize_t got = pread(source.fd, block.data() + carried, kScanBlock, offset);
        if (got <= 0)
            break;
        const std::size_t size = carried + std::size_t(got);
        countIn(std::string_view(block.data(), size));
        carried = std::min(size, carry);
        std::memmove(block.data(), block.data() + size - carried, carried);
        offset += got;
    }
    return count;
}

std::string EntryRefusal(archive_entry* entry, const std::string& name)
{
    if (const std::string refusal = PackageNames::Refusal(name); !refusal.empty())
        return refusal;
    if (archive_entry_hardlink(entry) != nullptr)
        return Quoted(name) + " \u00e8 un collegamento fisico";
    const auto type = archive_entry_filetype(entry);
    if (type == AE_IFLNK)
        return Quoted(name) + " \u00e8 un collegamento simbolico";
    if (type != AE_IFREG && type != AE_IFDIR)
        return Quoted(name) + " \u00e8 un dispositivo, non un file";
    if (archive_entry_is_encrypted(entry))
        return Quoted(name) + " \u00e8 cifrato";
    if (type == AE_IFREG && PackageNames::NamesArchive(name))
        return Quoted(name) + " \u00e8 a sua volta un archivio, che non si apre";
    return {};
}

// Two entries of one name, for a file system blind to letter case too; and a file may
// not also be a folder. Each name is kept as the archive spells it, for the message.
class NameSet
{
public:
    std::string Add(const PackageEntry& entry)
    {
        std::string path;
        for (std::size_t i = 0; i < entry.parts.size(); ++i) {
            path += (i > 0 ? "/" : "") + PackageNames::Folded(entry.parts[i]);
            const std::string spelt = PackageNames::Joined({entry.parts.begin(), entry.parts.begin() + i + 1});
            const bool last = i + 1 == entry.parts.size();
            const bool folder = !last || entry.folder;
            std::map<std::string, std::string>& same = folder ? m_folders : m_files;
            std::map<std::string, std::string>& other = folder ? m_files : m_folders;
            if (other.count(path) != 0)
                return Quoted(spelt) + " \u00e8 sia un file sia una cartella";
            const auto [found, added] = same.emplace(path, spelt);
            if (!added && found->second != spelt)
                return Quoted(found->second) + " e " + Quoted(spelt) +
                       " differiscono solo per maiuscole e minuscole";
            if (!added && last)
                return Quoted(spelt) + " c'\u00e8 due volte";
        }
        return {};
    }

private:
    std::map<std::string, std::string> m_folders;
    std::map<std::string, std::string> m_files;
};
} // namespace

std::string SurveyArchive(const ArchiveSource& source, std::vector<PackageEntry>& entries)
{
    if (CentralRecords(source, kCentralRecords) > kCentralRecords)
        return TooMany();
    const Utf8Locale utf8;
    Archive a = Open(source);
    if (!a)
        return Unopened(source);
    NameSet names;
    long long total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int read = archive_read_next_header(a.get(), &entry);
        if (read == ARCHIVE_EOF)
            break;
        if (read < ARCHIVE_WARN)
            return entries.empty() ? Unopened(source) : kBroken;
        if (entries.size() == PackageLimits::kEntries)
            return TooMany();
        const char* utf8Name = archive_entry_pathname_utf8(entry);
        if (utf8Name == nullptr)
            return "un nome di file dell'archivio non si legge";
        PackageEntry found{utf8Name, PackageNames::Parts(utf8Name), archive_entry_filetype(entry) == AE_IFDIR,
                           archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1};
        if (const std::string refusal = EntryRefusal(entry, found.name); !refusal.empty())
            return refusal;
        if (const std::string twice = names.Add(found); !twice.empty())
            return twice;
        total += std::max(found.size, 0LL);
        if (found.size > PackageLimits::kUnpackedBytes || total > PackageLimits::kUnpackedBytes)
            return "estratto occuperebbe pi\u00f9 di 1 GB";
        entries.push_back(std::move(found));
    }
    return {};
}

namespace
{
// Folders are made as the entries need them, each part once: nothing in the folder is
// there but what this made, so no link can lead a file elsewhere.
bool MakeFolders(const std::string& folder, const std::string& relative, bool whole)
{
    std::size_t end = 0;
    for (;;) {
        end = relative.find('/', end);
        if (end == std::string::npos && !whole)
            return true;
        const std::string path = folder + "/" + relative.substr(0, end);
        struct stat made;
        if (mkdir(path.c_str(), 0755) != 0 && !(errno == EEXIST && lstat(path.c_str(), &made) == 0 &&
                                                 S_ISDIR(made.st_mode)))
            return false;
        if (end == std::string::npos)
            return true;
        ++end;
    }
}

class FileOut
{
public:
    explicit FileOut(const std::string& path)
        : m_fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644))
    {
    }
    ~FileOut()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileOut(const FileOut&) = delete;
    FileOut& operator=(const FileOut&) = delete;
    bool Opened() const { return m_fd >= 0; }
    bool Write(const void* bytes, std::size_t size, long long offset)
    {
        const char* data = static_cast<const char*>(bytes);
        while (size > 0) {
            const ssize_t written = pwrite(m_fd, data, size, offset);
            if (written <= 0)
                return false;
            data += written;
            size -= std::size_t(written);
            offset += written;
        }
        return true;
    }
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

// The entry's bytes as they come, held to the declared size and the limits before any
// is written: what the headers claim is only the first bound.
class EntryBounds
{
public:
    EntryBounds(const PackageEntry& entry, bool catalogue, long long unpackedBefore, long long readAt)
        : m_entry(entry), m_catalogue(catalogue), m_before(unpackedBefore), m_readAt(readAt)
    {
    }
    std::string Take(long long end, long long readNow, const void* bytes, std::size_t size) const
    {
        const std::string name = Quoted(m_entry.name);
        if (m_entry.size >= 0 && end > m_entry.size)
            return name + " \u00e8 pi\u00f9 lungo di quanto dice l'archivio";
        if (m_catalogue && end > PackageLimits::kCatalogueBytes)
            return "il catalogo " + name + " supera 1 MB";
        if (end > PackageLimits::kFreeBytes + PackageLimits::kExpansion * (readNow - m_readAt))
            return name + " si espande pi\u00f9 di " + std::to_string(PackageLimits::kExpansion) +
                   " volte: \u00e8 una bomba ZIP";
        if (m_before + end > PackageLimits::kUnpackedBytes)
            return "estratto occuperebbe pi\u00f9 di 1 GB";
        if (size > 0 && end == (long long)size && PackageNames::StartsAsArchive(bytes, size))
            return name + " \u00e8 a sua volta un archivio, che non si apre";
        return {};
    }

private:
    const PackageEntry& m_entry;
    bool m_catalogue;
    long long m_before;
    long long m_readAt;
};

// The entry's bytes into the file; the unpacked size is added to unpacked.
std::string ExtractFile(archive* a, const PackageEntry& entry, const EntryBounds& bounds, const std::string& path,
                        long long& unpacked)
{
    FileOut out(path);
    if (!out.Opened())
        return "il file " + Quoted(entry.name) + " non si pu\u00f2 scrivere";
    long long end = 0;
    for (;;) {
        const void* bytes = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        const int read = archive_read_data_block(a, &bytes, &size, &offset);
        if (read == ARCHIVE_EOF)
            break;
        // A wrong checksum is only a warning to libarchive.
        if (read != ARCHIVE_OK || offset < 0)
            return std::string(kBroken) + ": " + Quoted(entry.name) + " non si legge per intero";
        end = std::max(end, (long long)offset + (long long)size);
        if (const std::string refusal = bounds.Take(end, archive_filter_bytes(a, 0), bytes, size); !refusal.empty())
            return refusal;
        if (!out.Write(bytes, size, offset))
            return "il file " + Quoted(entry.name) + " non si pu\u00f2 scrivere";
    }
    if (entry.size >= 0 && end != entry.size)
        return Quoted(entry.name) + " \u00e8 pi\u00f9 corto di quanto dice l'archivio";
    unpacked += end;
    return out.Close() ? std::string() : "il file " + Quoted(entry.name) + " non si pu\u00f2 scrivere";
}
} // namespace

std::string ExtractArchive(const ArchiveSource& source, const std::vector<PackageEntry>& entries,
                           const UnpackPlan& plan, const std::string& folder)
{
    // Read anew: a file may change between the two readings.
    if (CentralRecords(source, kCentralRecords) > kCentralRecords)
        return TooMany();
    const Utf8Locale utf8;
    Archive a = Open(source);
    if (!a)
        return Unopened(source);
    long long unpacked = 0;
    archive_entry* entry = nullptr;
    for (std::size_t i = 0;; ++i) {
        const int read = archive_read_next_header(a.get(), &entry);
        if (read == ARCHIVE_EOF)
            return i == entries.size() ? std::string() : kBroken;
        const char* name = read < ARCHIVE_WARN ? nullptr : archive_entry_pathname_utf8(entry);
        // The same bytes read again give the same entries; a file changed meanwhile does not.
        if (name == nullptr || i >= entries.size() || entries[i].name != name ||
            entries[i].folder != (archive_entry_filetype(entry) == AE_IFDIR))
            return kBroken;
        if (const std::string refusal = EntryRefusal(entry, name); !refusal.empty())
            return refusal;
        const std::string& target = plan.targets[i];
        if (target.empty())
            continue;
        if (!MakeFolders(folder, target, entries[i].folder))
            return "la cartella per " + Quoted(entries[i].name) + " non si pu\u00f2 creare";
        if (entries[i].folder)
            continue;
        const EntryBounds bounds(entries[i], i == plan.catalogue, unpacked, archive_filter_bytes(a.get(), 0));
        if (const std::string refusal = ExtractFile(a.get(), entries[i], bounds, folder + "/" + target, unpacked);
            !refusal.empty())
            return refusal;
    }
}
