// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DataFolder.h"
#include "QuizFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Checks how a picture name from a catalogue becomes a path below the Config folder. Each table
// builds real files, folders and special files in a temporary folder, then compares the path found
// for each name with the one expected. A path is given for a file that is found or merely missing,
// and an empty one for a name that is refused. FindIn also says how the name matched, and PathOf
// must give the same path for the same name.
TEST(DataFolder_PathOf, ResolvesInsideTheFolderAndRefusesEverythingElse)
{
    QuizFolder folder;
    folder.Write("gatto.jpg", "x");
    folder.Write("foto/Cane.JPG", "x");
    // A real file just outside Config, so an empty path for it shows a refusal and not a missing
    // file.
    folder.Write("../segreto.jpg", "x");
    fs::create_directory(folder.Config() / "vuota");
    // Opening a FIFO that has no writer blocks the reader, and /dev/zero never ends, so neither
    // may be given out as a picture.
    ASSERT_EQ(mkfifo((folder.Config() / "tubo.jpg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder.Config() / "zero.jpg");

    const std::string config = folder.Config().string() + "/";
    // Going up is allowed while the result stays inside: foto\..\gatto.jpg is gatto.jpg, but
    // foto/../../segreto.jpg leaves Config and is refused.
    struct Case
    {
        const char* name;
        std::string path;
    } cases[] = {
        {"gatto.jpg", config + "gatto.jpg"},
        {"foto\\Cane.JPG", config + "foto/Cane.JPG"},
        {"foto/Cane.JPG", config + "foto/Cane.JPG"},
        {"FOTO\\cane.jpg", config + "foto/Cane.JPG"},
        {"GATTO.JPG", config + "gatto.jpg"},
        {"foto\\..\\gatto.jpg", config + "gatto.jpg"},
        {".\\gatto.jpg", config + "gatto.jpg"},
        {"mancante.jpg", config + "mancante.jpg"},
        {"..\\segreto.jpg", ""},
        {"foto/../../segreto.jpg", ""},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"C:\\foto\\gatto.jpg", ""},
        {"vuota", ""},
        {"tubo.jpg", ""},
        {"zero.jpg", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folder.Data().PathOf(c.name), c.path);
    }
}

// An exact name wins over a fallback: "spazio.jpg " finds the file that ends in a blank though
// "spazio.jpg" exists too. Fallbacks cover letter case, Windows-1252 bytes for a UTF-8 name, and
// blanks and dots at the end of a name.
TEST(DataFolder_FindIn, FindsNamesAsWindowsWouldAndSaysHow)
{
    QuizFolder folder;
    for (const char* file : {"gatto.jpg", "caff\xC3\xA8.jpg", "citt\xC3\xA0/notte.jpg", "\xE2\x82\xAC" "uro.png",
                             "spazio.jpg", "spazio.jpg ", "../segreto.jpg"})
        folder.Write(file, "x");
    fs::create_directory(folder.Config() / "vuota");

    using M = DataFolder::NameMatch;
    const std::string config = folder.Config().string() + "/";
    // A missing file keeps its name as written, below the folders that were found. Trimming must
    // not turn ".. " into a step up, so that name stays a plain folder name inside Config.
    struct Case
    {
        const char* name;
        std::string path;
        M match;
    } cases[] = {
        {"gatto.jpg", config + "gatto.jpg", M::Exact},
        {"caff\xC3\xA8.jpg", config + "caff\xC3\xA8.jpg", M::Exact},
        {"caff\xE8.jpg", config + "caff\xC3\xA8.jpg", M::Fallback},
        {"citt\xE0\\notte.jpg", config + "citt\xC3\xA0/notte.jpg", M::Fallback},
        {"\x80uro.png", config + "\xE2\x82\xAC" "uro.png", M::Fallback},
        {"gatto.jpg ", config + "gatto.jpg", M::Fallback},
        {"gatto.jpg. .", config + "gatto.jpg", M::Fallback},
        {"CAFF\xE8.JPG", config + "caff\xC3\xA8.jpg", M::Fallback},
        {"CITT\xE0. \\Notte.jpg", config + "citt\xC3\xA0/notte.jpg", M::Fallback},
        {"spazio.jpg ", config + "spazio.jpg ", M::Exact},
        {"mancante.jpg ", config + "mancante.jpg ", M::Missing},
        {"citt\xE0\\manca.jpg", config + "citt\xC3\xA0/manca.jpg", M::Missing},
        {".. \\segreto.jpg", config + ".. /segreto.jpg", M::Missing},
        {". .\\..\\segreto.jpg", config + "segreto.jpg", M::Missing},
        {"vuota ", "", M::Refused},
        {"C:\\gatto.jpg", "", M::Refused},
        {"", "", M::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolder::FoundPath found = DataFolder::FindIn(folder.Base().string(), c.name);
        EXPECT_EQ(found.path, c.path);
        EXPECT_EQ(found.match, c.match);
        EXPECT_EQ(folder.Data().PathOf(c.name), c.path);
    }
}

// The file's own name is exact here; the folder's different case is enough to make the match a
// fallback.
TEST(DataFolder_FindIn, AConfigFolderInAnotherCaseIsAFallback)
{
    QuizFolder folder;
    fs::rename(folder.Config(), folder.Base() / "config");
    std::ofstream(folder.Base() / "config" / "gatto.jpg") << "x";
    const DataFolder::FoundPath found = DataFolder::FindIn(folder.Base().string(), "gatto.jpg");
    EXPECT_EQ(found.path, (folder.Base() / "config" / "gatto.jpg").string());
    EXPECT_EQ(found.match, DataFolder::NameMatch::Fallback);
}
