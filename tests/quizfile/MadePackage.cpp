// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MadePackage.h"

#include <archive.h>
#include <archive_entry.h>

#include <fstream>
#include <locale.h>
#include <stdexcept>

namespace
{
// Builds a ZIP in memory from a list of entries by driving libarchive's writer, whose output
// arrives piece by piece in a callback that appends it to a string. The order is fixed: format and
// options before opening, each entry's header before its data, and closing before the string is
// used. Statuses worse than a warning become exceptions. Writing to a file just stores the same
// bytes.
la_ssize_t Append(archive*, void* out, const void* bytes, size_t size)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
    return la_ssize_t(size);
}

// libarchive's statuses are negative and fall as they get worse, so a warning still passes.
void Check(int status, archive* a)
{
    if (status < ARCHIVE_WARN)
        throw std::runtime_error(archive_error_string(a));
}
} // namespace

std::string MadePackage::Bytes() const
{
    // Names handed over in UTF-8, whatever the test's locale.
    locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr);
    // Changes the locale of the calling thread only; the earlier one is put back before the new
    // one is freed.
    locale_t before = uselocale(utf8);
    std::string zip;
    archive* a = archive_write_new();
    Check(archive_write_set_format_zip(a), a);
    Check(archive_write_set_format_option(a, "zip", "hdrcharset", cp437 ? "CP437" : "UTF-8"), a);
    if (stored)
        Check(archive_write_set_format_option(a, "zip", "compression", "store"), a);
    if (!passphrase.empty()) {
        Check(archive_write_set_format_option(a, "zip", "encryption", "zipcrypt"), a);
        Check(archive_write_set_passphrase(a, passphrase.c_str()), a);
    }
    // Keeps libarchive from padding the last block, so the string ends where the archive does.
    Check(archive_write_set_bytes_in_last_block(a, 1), a);
    Check(archive_write_open(a, &zip, nullptr, Append, nullptr), a);
    for (const MadeEntry& made : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, made.name.c_str());
        // A fixed time keeps the clock out of the bytes.
        archive_entry_set_mtime(entry, 1700000000, 0);
        if (made.kind == MadeEntry::Folder) {
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
        } else if (made.kind == MadeEntry::Symlink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, made.bytes.c_str());
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, la_int64_t(made.bytes.size()));
        }
        Check(archive_write_header(a, entry), a);
        if (made.kind == MadeEntry::File && !made.bytes.empty())
            archive_write_data(a, made.bytes.data(), made.bytes.size());
        archive_entry_free(entry);
    }
    // The central directory is written only now, so the string is no complete ZIP before this.
    Check(archive_write_close(a), a);
    archive_write_free(a);
    uselocale(before);
    freelocale(utf8);
    return zip;
}

void MadePackage::Write(const std::string& path) const
{
    std::ofstream(path, std::ios::binary) << Bytes();
}
