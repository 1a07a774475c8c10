// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PackagePlace.h"

#include "PrivateFolder.h"
#include "QuizPackage.h"
#include "Windows1252.h"

#include <filesystem>
#include <memory>

namespace
{
// Held until the program ends, and removed then with what it holds.
std::unique_ptr<PrivateFolder> g_folder;
// Set by Unpack alone. Refusal returns a reference to it, so the text a caller holds changes with
// the next Unpack.
std::string g_refusal;

// The dialogs speak Windows-1252; what has no form there shows as '?'.
std::string ToWindows1252(const std::string& utf8)
{
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence's length, and the mask below keeps its payload bits.
        // For "è", bytes C3 A8, the length is 2, C3 & 1F leaves 3, and 3 << 6 | 28 gives E8.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second bound stops a sequence cut short by the end of the text from reading past it.
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            character = (character << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const int byte = Windows1252::FromUnicode(character);
        text += byte < 0 ? '?' : char(byte);
        i += length;
    }
    return text;
}
} // namespace

namespace PackagePlace
{
bool IsPackage(const std::string& path)
{
    // With an error code, a path that cannot be examined counts as no package instead of throwing.
    std::error_code error;
    return QuizPackage::IsPackageName(path) && std::filesystem::is_regular_file(path, error);
}

std::string Unpack(const std::string& package)
{
    PrivateFolder::RemoveLeftovers();
    g_folder = std::make_unique<PrivateFolder>();
    const std::string name = std::filesystem::path(package).filename().string();
    QuizPackage::Unpacked unpacked;
    // Without a folder nothing is unpacked, and the cause takes the same way out as a refusal by
    // QuizPackage.
    if (g_folder->Path().empty())
        unpacked.refusal = "manca una cartella temporanea in cui estrarlo";
    else
        unpacked = QuizPackage::Unpack(package, g_folder->Path());
    // Cleared on success too, so that an earlier refusal does not outlast it.
    g_refusal.clear();
    if (unpacked.refusal.empty())
        return g_folder->Path();
    g_refusal = ToWindows1252("Il quiz " + name + " non si apre: " + unpacked.refusal + ".");
    // A refused package leaves no folder behind for the rest of the run.
    g_folder.reset();
    return {};
}

const std::string& Refusal()
{
    return g_refusal;
}
} // namespace PackagePlace
