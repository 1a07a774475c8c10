// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as the catalogue the editor opens: it must read them without a fault,
// hold every question line as the game reads it (no NUL, no line longer than the game's),
// and read what it writes back as the same catalogue, with nothing left to mend.

#include "Catalogue.h"

#include <CatalogueReader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{
std::string& Folder()
{
    static std::string folder;
    return folder;
}

void RemoveFolder()
{
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
}

const std::string& Path()
{
    static const std::string path = [] {
        Folder() = (std::filesystem::temp_directory_path() / "sagomario-fuzz-XXXXXX").string();
        if (::mkdtemp(Folder().data()) == nullptr)
            std::abort();
        std::atexit(RemoveFolder);
        return Folder() + "/Config.txt";
    }();
    return path;
}

void Write(const std::string& bytes)
{
    std::ofstream(Path(), std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Windows-1252 bytes that also form UTF-8 (a lead byte and its continuation): the reader
// may take the file written for UTF-8, as it takes any that is, and read other text.
bool MayReadAsUtf8(const std::string& bytes)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    {
        const auto lead = std::uint8_t(bytes[i]);
        if (lead >= 0xC2 && lead <= 0xF4 && (std::uint8_t(bytes[i + 1]) & 0xC0) == 0x80)
            return true;
    }
    return false;
}

bool AsTheGameReads(const std::string& line)
{
    return line.find('\0') == std::string::npos && line.size() <= std::size_t(CatalogueReader::kMaxLine);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Write(std::string(reinterpret_cast<const char*>(data), size));
    std::string why;
    std::vector<LineRepair> repairs;
    const std::optional<Catalogue> catalogue = ReadCatalogue(Path(), why, &repairs);
    if (!catalogue)
        return 0;
    for (const Question& question : catalogue->questions) {
        bool read = AsTheGameReads(question.picture) && AsTheGameReads(question.Correct());
        for (const std::string& answer : question.answers)
            read = read && AsTheGameReads(answer);
        if (!read)
            std::abort();
    }
    for (const LineRepair& repair : repairs)
        if (!AsTheGameReads(repair.kept) || RepairText(repair).empty())
            std::abort();
    const std::string written = CatalogueBytes(*catalogue);
    if (MayReadAsUtf8(written))
        return 0;
    Write(written);
    std::vector<LineRepair> again;
    const std::optional<Catalogue> reread = ReadCatalogue(Path(), why, &again);
    // The questions and the lines after them; a last question cut short comes back whole,
    // its missing lines written empty, so only the last line end may differ.
    if (!reread || reread->questions != catalogue->questions || reread->tail != catalogue->tail ||
        !again.empty())
        std::abort();
    return 0;
}
