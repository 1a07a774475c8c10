// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PackageNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace PackageNames
{
namespace
{
bool IsDriveLetter(const std::string& name)
{
    // The cast matters because isalpha is undefined for negative values, which bytes of accented
    // letters have where char is signed. "C:foto.jpg" matches as well as "C:/foto.jpg".
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// "C3 80".."C3 9E" are À..Þ in UTF-8; their small letters are 0x20 further on, but for ×.
void FoldLatin1(std::string& folded, unsigned char second)
{
    // For example "È" is C3 88 and becomes C3 A8, "è". The excluded 0x97 is ×, which would
    // otherwise turn into ÷ (C3 B7).
    if (second >= 0x80 && second <= 0x9E && second != 0x97)
        second = static_cast<unsigned char>(second + 0x20);
    folded += char(second);
}
} // namespace

std::string Refusal(const std::string& name)
{
    // Windows would read a backslash, and a drive, as a way out of the folder.
    if (name.find('\\') != std::string::npos)
        return Quoted(name) + " contiene una barra rovescia";
    if (IsDriveLetter(name))
        return Quoted(name) + " nomina un disco";
    if (!name.empty() && name.front() == '/')
        return Quoted(name) + " \u00e8 un percorso assoluto";
    // Whole parts are compared, so "a..b.jpg" passes, while "a/../b.jpg" is refused even though it
    // would end up inside the folder.
    const std::vector<std::string> parts = Parts(name);
    if (std::find(parts.begin(), parts.end(), "..") != parts.end())
        return Quoted(name) + " esce dalla cartella del quiz";
    // Names such as "" and "./" come this far with no parts left.
    if (parts.empty())
        return "un file dell'archivio non ha nome";
    return {};
}

// Splits at "/" alone: "Config//./a.jpg" gives "Config" and "a.jpg", and a folder's closing "/"
// adds nothing. A ".." is kept, since Refusal looks for it here.
std::vector<std::string> Parts(const std::string& name)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        // Without a further "/", find gives npos, which min brings down to the size; start then
        // becomes size + 1 and ends the loop.
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

std::string Joined(const std::vector<std::string>& parts, std::size_t from)
{
    std::string joined;
    for (std::size_t i = from; i < parts.size(); ++i)
        joined += (i > from ? "/" : "") + parts[i];
    return joined;
}

std::string Folded(std::string_view name)
{
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        folded += char(std::tolower(c));
        // The lead byte is already copied, so the second byte is consumed here and the length
        // stays the same. A C3 at the very end has no second byte and stays alone.
        if (c == 0xC3 && i + 1 < name.size())
            FoldLatin1(folded, static_cast<unsigned char>(name[++i]));
    }
    return folded;
}

bool NamesArchive(const std::string& name)
{
    static const std::array<const char*, 13> endings = {".sagomario", ".zip", ".7z", ".rar", ".tar", ".gz",
                                                        ".tgz", ".bz2", ".xz", ".zst", ".cab", ".jar", ".iso"};
    const std::string folded = Folded(name);
    return std::any_of(endings.begin(), endings.end(), [&folded](const char* ending) {
        const std::size_t length = std::strlen(ending);
        // The name must be longer than the ending, so a file called just ".zip" does not count.
        return folded.size() > length && folded.compare(folded.size() - length, length, ending) == 0;
    });
}

bool StartsAsArchive(const void* bytes, std::size_t size)
{
    // The length is stored because the xz signature contains a zero byte, where strlen would stop.
    struct Magic
    {
        const char* bytes;
        std::size_t size;
    };
    // ZIP (its local and its end record), gzip, bzip2, xz, zstd, 7z, RAR, and a tarball's
    // "ustar" at 257.
    static const std::array<Magic, 8> magics = {{{"PK\3\4", 4},
                                                 {"PK\5\6", 4},
                                                 {"\x1f\x8b", 2},
                                                 {"BZh", 3},
                                                 {"\xfd" "7zXZ\0", 6},
                                                 {"\x28\xb5\x2f\xfd", 4},
                                                 {"7z\xbc\xaf\x27\x1c", 6},
                                                 {"Rar!\x1a\x07", 6}}};
    const char* data = static_cast<const char*>(bytes);
    for (const Magic& magic : magics)
        if (size >= magic.size && std::memcmp(data, magic.bytes, magic.size) == 0)
            return true;
    // 262 is 257 plus the five letters of "ustar", so the comparison stays within the bytes.
    return size >= 262 && std::memcmp(data + 257, "ustar", 5) == 0;
}

std::string Quoted(const std::string& name)
{
    return "\u00ab" + name + "\u00bb";
}
} // namespace PackageNames
