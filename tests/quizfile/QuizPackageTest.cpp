// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizPackage.h"

#include "MadePackage.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Takes quizzes through packing and unpacking and compares the resulting folders file by file and
// byte by byte. Archives come either from MadePackage, to stand for those of other programs and
// for ones that must be refused, or from QuizPackage itself. Results are texts, empty on success
// and otherwise the reason in Italian. Each test works in temporary folders of its own and also
// looks at what is left there after a failure.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file under the folder, by its name under it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    // Sorted by name, so the order in which the folder is walked has no effect on a comparison.
    // Folders are left out; an empty one has to be checked separately.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).generic_string()] = Read(entry.path());
    return files;
}

const std::string kCatalogue = "gatto.jpg\r\nGatto\r\nCane\r\nTopo\r\nGatto\r\n";
const std::string kPicture = std::string("\xff\xd8\xff\xe0", 4) + std::string(3000, 'p');
} // namespace

// Wherever the quiz lies in the archive, its files must come out directly under one configuration
// folder, and the names inside the archive must still be found from the unpacked ones.
TEST(QuizPackage_Layouts, UnpacksConfigFromTheRootFromOneTopFolderAndAsTheRoot)
{
    const struct
    {
        const char* name;
        std::string prefix; // before "Config.txt"
        const char* archiveCatalogue;
    } cases[] = {
        {"Config at the root", "Config/", "Config/Config.txt"},
        {"Config in a top folder", "Quiz citt\u00e0/Config/", "Quiz citt\u00e0/Config/Config.txt"},
        {"Config in other letter case", "Quiz/CONFIG/", "Quiz/CONFIG/Config.txt"},
        {"Config's content at the root", "", "Config.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MadePackage made;
        // With the content at the root there is no folder to enter in the archive.
        if (!c.prefix.empty())
            made.entries.push_back({c.prefix, "", MadeEntry::Folder});
        made.entries.push_back({c.prefix + "Config.txt", kCatalogue});
        made.entries.push_back({c.prefix + "gatto.jpg", kPicture});
        made.entries.push_back({c.prefix + "suoni/OK.wav", "RIFF"});
        // Adds a second folder beside the quiz's own, as macOS does when it makes a ZIP. It must
        // neither hide the single top folder nor be unpacked, so the map expected below leaves it
        // out.
        if (c.prefix.rfind("Quiz", 0) == 0)
            made.entries.push_back({"__MACOSX/._gatto.jpg", "x"});
        const TempFolder folder;
        made.Write(folder.Path("quiz.sagomario"));
        fs::create_directory(folder.Path("out"));
        const QuizPackage::Unpacked unpacked = QuizPackage::Unpack(folder.Path("quiz.sagomario"), folder.Path("out"));
        ASSERT_EQ(unpacked.refusal, "");
        // When the archive has no such folder, the unpacked files are expected under "Config";
        // otherwise under the name the result reports.
        const std::string config = unpacked.contentAtRoot ? "Config" : unpacked.config;
        EXPECT_EQ(Files(folder.Path("out")),
                  (std::map<std::string, std::string>{{config + "/Config.txt", kCatalogue},
                                                      {config + "/gatto.jpg", kPicture},
                                                      {config + "/suoni/OK.wav", "RIFF"}}));
        // Leads back from an unpacked name to the archive's: in the third case
        // "Config/suoni/OK.wav" gives "Quiz/CONFIG/suoni/OK.wav", in the last just "suoni/OK.wav".
        EXPECT_EQ(unpacked.ArchiveName("Config/Config.txt"), c.archiveCatalogue);
        EXPECT_EQ(unpacked.ArchiveName("Config/suoni/OK.wav"), c.prefix + "suoni/OK.wav");
    }
}

TEST(QuizPackage_Names, ReadsUtf8WhereMarkedAndCodePage437AsWindowsWritesThem)
{
    for (bool cp437 : {false, true}) {
        SCOPED_TRACE(cp437 ? "code page 437" : "UTF-8");
        MadePackage made;
        made.cp437 = cp437;
        made.entries = {{"Config/Config.txt", kCatalogue}, {"Config/caff\u00e8 \u00e0 l\u00e0.jpg", kPicture}};
        const TempFolder folder;
        made.Write(folder.Path("quiz.zip"));
        if (cp437) { // "è" is 0x8A there, and no flag says UTF-8
            // Proves that the package really holds single-byte names; had it been written in
            // UTF-8, the rest would pass without testing the conversion.
            EXPECT_NE(Read(folder.Path("quiz.zip")).find("caff\x8a \x85 l\x85.jpg"), std::string::npos);
        }
        const QuizPackage::Unpacked unpacked = QuizPackage::Unpack(folder.Path("quiz.zip"), folder.Root().string());
        ASSERT_EQ(unpacked.refusal, "");
        EXPECT_EQ(Read(folder.Root() / "Config" / "caff\u00e8 \u00e0 l\u00e0.jpg"), kPicture);
    }
}

TEST(QuizPackage_Pack, ExportsAQuizThatUnpacksByteForByte)
{
    const TempFolder quiz;
    quiz.WriteText("Config/Config.txt", kCatalogue);
    quiz.WriteText("Config/gatto.jpg", kPicture);
    // Long and very compressible, with a different ending that a file cut short would lack.
    quiz.WriteText("Config/citt\u00e0/caff\u00e8.png", std::string(100000, '\0') + "fine");
    quiz.WriteText("Config/vuoto.wav", "");
    // Files() does not see an empty folder, so this one has its own check after unpacking.
    fs::create_directories(quiz.Path("Config/niente"));
    quiz.WriteText("leggimi.txt", "not in the package");
    const TempFolder out;
    const std::string package = out.Path("quiz.sagomario");
    ASSERT_EQ(QuizPackage::Pack(quiz.Root().string(), package), "");
    EXPECT_TRUE(fs::is_empty(out.Root()) == false);
    // Only the package may remain in the folder, with no working file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.Root()), fs::directory_iterator()), 1);
    fs::create_directory(out.Path("again"));
    ASSERT_EQ(QuizPackage::Unpack(package, out.Path("again")).refusal, "");
    std::map<std::string, std::string> expected = Files(quiz.Root());
    // Lies beside Config and not in it, so it is not expected in the package.
    expected.erase("leggimi.txt");
    EXPECT_EQ(Files(out.Path("again")), expected);
    EXPECT_TRUE(fs::is_directory(out.Path("again/Config/niente")));
    // The same quiz packs the same, and packing again replaces the file whole.
    const std::string first = Read(package);
    // The target exists this time, so this also covers writing over an earlier package.
    ASSERT_EQ(QuizPackage::Pack(quiz.Root().string(), package), "");
    EXPECT_EQ(Read(package), first);
}

TEST(QuizPackage_Pack, AFailedExportLeavesTheEarlierFileWhole)
{
    const TempFolder quiz;
    quiz.WriteText("Config/Config.txt", kCatalogue);
    const TempFolder out;
    const std::string package = out.Path("quiz.sagomario");
    ASSERT_EQ(QuizPackage::Pack(quiz.Root().string(), package), "");
    // Kept from an export that succeeded, to compare with after the one that fails.
    const std::string first = Read(package);
    // A linked file whose size is not what reading it gives, as a file written meanwhile.
    fs::create_symlink("/proc/self/status", quiz.Path("Config/cambia.txt"));
    EXPECT_EQ(QuizPackage::Pack(quiz.Root().string(), package), "il file " + quiz.Path("Config/cambia.txt") + " non si legge");
    EXPECT_EQ(Read(package), first);
    EXPECT_EQ(std::distance(fs::directory_iterator(out.Root()), fs::directory_iterator()), 1) << "no half-written file";
}

// A package saved inside Config could overwrite the quiz or become part of it, so such targets are
// refused before anything there changes.
TEST(QuizPackage_Pack, NeverWritesAmongTheQuizsOwnFiles)
{
    const TempFolder quiz;
    quiz.WriteText("Config/Config.txt", kCatalogue);
    // The first target is the catalogue itself, the second a new file next to it, and the third
    // reaches Config by a detour through "..".
    for (const char* inside : {"Config/Config.txt", "Config/quiz.sagomario", "config/../Config/x.zip"}) {
        SCOPED_TRACE(inside);
        EXPECT_NE(QuizPackage::Pack(quiz.Root().string(), quiz.Path(inside)), "");
    }
    EXPECT_EQ(Read(quiz.Path("Config/Config.txt")), kCatalogue);
    // One file means that no refused attempt left anything behind.
    EXPECT_EQ(Files(quiz.Root()).size(), 1u);
    // The source must be the folder that holds Config, not Config itself.
    EXPECT_NE(QuizPackage::Pack(quiz.Path("Config"), quiz.Path("quiz.sagomario")), "");
    // Without its catalogue, no game could play it.
    const TempFolder unsaved;
    unsaved.WriteText("Config/gatto.jpg", kPicture);
    EXPECT_EQ(QuizPackage::Pack(unsaved.Root().string(), unsaved.Path("quiz.sagomario")),
              "manca il catalogo Config.txt: il quiz va prima salvato");
    EXPECT_FALSE(fs::exists(unsaved.Path("quiz.sagomario")));
    // The target's folder does not exist, and it must not be created with a file in it either, as
    // the count below shows.
    EXPECT_NE(QuizPackage::Pack(quiz.Root().string(), quiz.Path("manca/quiz.sagomario")), "");
    EXPECT_EQ(Files(quiz.Root()).size(), 1u);
}

TEST(QuizPackage_Refusal, LeavesTheFolderEmptyAndNamesTheCause)
{
    // A real archive that is given a picture's name below, so only its bytes can give it away.
    MadePackage inner;
    inner.entries = {{"a.txt", "a"}};
    const struct
    {
        const char* what;
        MadeEntry last;
        const char* refusal;
    } cases[] = {
        {"refused by its headers",
         {"Config/link.jpg", "/etc/passwd", MadeEntry::Symlink},
         "\u00abConfig/link.jpg\u00bb \u00e8 un collegamento simbolico"},
        {"refused by its bytes, after others were written",
         {"Config/cane.jpg", inner.Bytes()},
         "\u00abConfig/cane.jpg\u00bb \u00e8 a sua volta un archivio, che non si apre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MadePackage made;
        // The offending entry comes last, after two good files, one of them in a subfolder. In the
        // second case these are already on disk when the refusal comes, so files and folders alike
        // have to be removed again.
        made.entries = {{"Config/Config.txt", kCatalogue}, {"Config/foto/gatto.jpg", kPicture}, c.last};
        const TempFolder folder;
        fs::create_directory(folder.Path("out"));
        const std::string bytes = made.Bytes();
        // The same checks apply to an archive held in memory, with no package file involved.
        EXPECT_EQ(QuizPackage::UnpackBytes(bytes.data(), bytes.size(), folder.Path("out")).refusal,
                  c.refusal);
        EXPECT_TRUE(fs::is_empty(folder.Path("out")));
    }
}

// This encryption covers the data and leaves the names readable, so the refusal can name the entry
// without the passphrase.
TEST(QuizPackage_Refusal, TakesNoEncryptedEntry)
{
    MadePackage made;
    made.passphrase = "segreta";
    made.entries = {{"Config/Config.txt", kCatalogue}};
    const std::string bytes = made.Bytes();
    const TempFolder folder;
    EXPECT_EQ(QuizPackage::UnpackBytes(bytes.data(), bytes.size(), folder.Root().string()).refusal,
              "\u00abConfig/Config.txt\u00bb \u00e8 cifrato");
    EXPECT_TRUE(fs::is_empty(folder.Root()));
}

// The count is made on the raw bytes of the file, so signatures inside an entry's data count as
// well. The package has only two entries, yet is refused as having more than 1000 files.
TEST(QuizPackage_Refusal, CountsTheCentralRecordsBeforeLibarchiveKeepsThemAll)
{
    // Each record of the central directory begins so; libarchive would hold millions.
    std::string records;
    for (int i = 0; i < 4001; ++i)
        records += "PK\1\2";
    MadePackage made;
    // Without compression the 4001 signatures stand in the file as they are; compressed, they
    // would not be there to count.
    made.stored = true;
    made.entries = {{"Config/Config.txt", kCatalogue}, {"Config/rumore.wav", records}};
    const TempFolder folder;
    made.Write(folder.Path("quiz.sagomario"));
    EXPECT_EQ(QuizPackage::Unpack(folder.Path("quiz.sagomario"), folder.Root().string()).refusal,
              "contiene pi\u00f9 di 1000 file");
    // With the noisy entry gone the same package is accepted, so that entry alone caused the
    // refusal.
    made.entries.pop_back();
    made.Write(folder.Path("quiz.sagomario"));
    EXPECT_EQ(QuizPackage::Unpack(folder.Path("quiz.sagomario"), folder.Path("")).refusal, "");
}
