#include "CatalogueReader.h"
#include "TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
const std::string k49(49, 'x');

struct LineRead
{
    std::string text;
    bool found;
};

// Reads line n through the answer cursor, the one that can be aimed at any line.
LineRead ReadLineAt(int n)
{
    CatalogueReader reader;
    if (n == 0)
        return {reader.ReadPictureName(), reader.GetPictureCursor() == 5};
    reader.SkipAnswerLines(n - 1);
    std::string text = reader.ReadAnswer();
    return {text, reader.GetAnswerCursor() == n + 1};
}

// Ten records whose every line says where it stands: "p0", "a0.1", ..., "c9".
std::string TenRecords()
{
    std::string lines;
    for (int k = 0; k < 10; ++k) {
        const std::string q = std::to_string(k);
        lines += "p" + q + "\na" + q + ".1\na" + q + ".2\na" + q + ".3\nc" + q;
        if (k < 9)
            lines += "\n";
    }
    return lines;
}
} // namespace

TEST(CatalogueReader_ReadsLines, TextAndWhetherFoundAtTheEdges)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        int line;
        std::string text;
        bool found;
    } cases[] = {
        {"second of two lines, no final line end", "a\nb", 1, "b", true},
        {"past the end repeats the last line", "a\nb", 2, "b", false},
        {"far past the end", "a\nb", 7, "b", false},
        {"final line end makes an empty last line", "a\nb\n", 2, "", true},
        {"past that empty line", "a\nb\n", 3, "", false},
        {"empty file has line 0", "", 0, "", true},
        {"empty file has no line 1", "", 1, "", false},
        {"49 characters then CR LF read whole", k49 + "\r\nnext", 0, k49, true},
        {"line after a 49-character CR LF line", k49 + "\r\nnext", 1, "next", true},
        {"50 characters read as 49", k49 + "y\nnext\n", 0, k49, true},
        {"after an over-long line the read fails empty", k49 + "y\nnext\n", 1, "", true},
        {"a failed read finds lines past the end", k49 + "y\nnext\n", 9, "", true},
        {"lines before an over-long one read normally", "first\n" + k49 + "yy\n", 0, "first", true},
        {"CR LF is a plain line end", "ab\r\ncd\r\nef", 1, "cd", true},
        {"a lone CR belongs to the line", "a\rb\nc", 0, "a\rb", true},
        {"blanks are kept", " Roma \n", 0, " Roma ", true},
        {"a byte-order mark belongs to the first line", "\xEF\xBB\xBFgatto.jpg\n", 0, "\xEF\xBB\xBFgatto.jpg", true},
        {"Windows-1252 bytes stand as they are", "x\nCaff\xE8\n", 1, "Caff\xE8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataFolder folder;
        folder.Write("Config.txt", c.bytes);
        const LineRead read = ReadLineAt(c.line);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.found, c.found);
    }
}

TEST(CatalogueReader_ReadsLines, TenQuestionsWhateverTheLineEnds)
{
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        TempDataFolder folder;
        folder.WriteCatalogue(TenRecords(), lineEnd);
        CatalogueReader reader;
        for (int k = 0; k < 10; ++k) {
            const std::string q = std::to_string(k);
            EXPECT_EQ(reader.ReadPictureName(), "p" + q);
            for (int a = 1; a <= 3; ++a)
                EXPECT_EQ(reader.ReadAnswer(), "a" + q + "." + std::to_string(a));
            reader.SkipAnswerLines(2);
            EXPECT_EQ(reader.ReadCorrectAnswer(), "c" + q);
        }
        EXPECT_EQ(reader.GetPictureCursor(), 50);
        EXPECT_EQ(reader.GetAnswerCursor(), 51);
        EXPECT_EQ(reader.GetCorrectCursor(), 54);
    }
}

TEST(CatalogueReader_Cursors, MissingCatalogueReadsEmptyAndStillAdvances)
{
    TempDataFolder folder;
    CatalogueReader reader;
    EXPECT_EQ(reader.ReadPictureName(), "");
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(reader.ReadAnswer(), "");
    reader.SkipAnswerLines(2);
    EXPECT_EQ(reader.ReadCorrectAnswer(), "");
    EXPECT_EQ(reader.GetPictureCursor(), 5);
    EXPECT_EQ(reader.GetAnswerCursor(), 6);
    EXPECT_EQ(reader.GetCorrectCursor(), 9);
}

TEST(CatalogueReader_Cursors, StayPastTheEndButSkipAndRewindAlwaysApply)
{
    TempDataFolder folder;
    folder.Write("Config.txt", "");
    CatalogueReader reader;
    EXPECT_EQ(reader.ReadPictureName(), "");
    EXPECT_EQ(reader.GetPictureCursor(), 5);
    EXPECT_EQ(reader.ReadPictureName(), "");
    EXPECT_EQ(reader.GetPictureCursor(), 5);
    for (int a = 0; a < 3; ++a)
        reader.ReadAnswer();
    EXPECT_EQ(reader.GetAnswerCursor(), 1);
    reader.SkipAnswerLines(2);
    EXPECT_EQ(reader.GetAnswerCursor(), 3);
    reader.Rewind();
    EXPECT_EQ(reader.GetPictureCursor(), 0);
    EXPECT_EQ(reader.GetAnswerCursor(), 1);
    EXPECT_EQ(reader.GetCorrectCursor(), 4);
}

TEST(CatalogueReader_Reopens, EveryReadSeesTheFileAsItIsNow)
{
    TempDataFolder folder;
    folder.WriteCatalogue("gatto.jpg\nGatto\nCane\nTopo\nGatto");
    CatalogueReader reader;
    reader.SkipAnswerLines(10);
    EXPECT_EQ(reader.ReadAnswer(), "Gatto"); // past the end: the last line
    EXPECT_EQ(reader.ReadPictureName(), "gatto.jpg");

    folder.WriteCatalogue("a\nRoma\nMilano");
    EXPECT_EQ(reader.ReadAnswer(), "Milano"); // still past the end, in the new file
    reader.Rewind();
    EXPECT_EQ(reader.ReadAnswer(), "Roma");

    std::filesystem::remove(folder.Config() / "Config.txt");
    EXPECT_EQ(reader.ReadAnswer(), "");
    EXPECT_EQ(reader.GetAnswerCursor(), 3);
}

TEST(CatalogueReader_Reopens, FindsACatalogueNamedInAnotherCase)
{
    TempDataFolder folder;
    std::filesystem::rename(folder.Config(), folder.Base() / "CONFIG");
    std::ofstream(folder.Base() / "CONFIG" / "config.TXT") << "cane.jpg\n";
    CatalogueReader reader;
    EXPECT_EQ(reader.ReadPictureName(), "cane.jpg");
}

TEST(CatalogueReader_Reopens, AFolderNamedLikeTheCatalogueReadsAsMissing)
{
    TempDataFolder folder;
    std::filesystem::create_directory(folder.Config() / "Config.txt");
    CatalogueReader reader;
    EXPECT_EQ(reader.ReadCorrectAnswer(), "");
    EXPECT_EQ(reader.GetCorrectCursor(), 9);
}
