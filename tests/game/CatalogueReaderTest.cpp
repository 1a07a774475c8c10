// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueReader.h"
#include "QuizFolder.h"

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
LineRead ReadLineAt(const DataFolder& folder, int n)
{
    CatalogueReader reader(folder);
    if (n == 0)
        return {reader.ReadPictureName(), reader.GetPictureCursor() == 5};
    reader.SkipAnswerLines(n - 1);
    std::string text = reader.ReadAnswer();
    // A found line moves the cursor from n to n + 1. For "a\nb" and n = 7 it stays at 7, so found
    // is false.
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
    // Some literals are split after \xBF because the c of "caff" is a hexadecimal digit and would
    // be drawn into the escape.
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
        {"a byte-order mark before Windows-1252 bytes belongs to the first line",
         "\xEF\xBB\xBF" "caff\xE8.jpg\n", 0, "\xEF\xBB\xBF" "caff\xE8.jpg", true},
        {"Windows-1252 bytes stand as they are", "x\nCaff\xE8\n", 1, "Caff\xE8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuizFolder folder;
        folder.Write("Config.txt", c.bytes);
        const LineRead read = ReadLineAt(folder.Data(), c.line);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.found, c.found);
    }
}

// Valid UTF-8 is turned into Windows-1252, so C3 A0 becomes E0, but followed by the invalid C0 AF
// it keeps its bytes. The limit of 49 counts converted characters: 48 x and a two-byte letter are
// 50 bytes, yet read whole. A NUL ends the text but not the line: "ab", a NUL and 47 x make 50, so
// the next read is empty.
TEST(CatalogueReader_ReadsLines, CtrlZNulAndUtf8AsWindowsTextModeWouldSeeThem)
{
    const std::string x48(48, 'x');
    // A literal with a NUL inside is given its length, or the string would stop at the NUL:
    // "Ro\0ma\nnext" is 10 bytes.
    struct Case
    {
        const char* what;
        std::string bytes;
        int line;
        std::string text;
        bool found;
    } cases[] = {
        {"Ctrl-Z is not part of the last line", "a\nRoma\x1A", 1, "Roma", true},
        {"Ctrl-Z after a final CR LF", "a\r\nRoma\r\n\x1A", 1, "Roma", true},
        {"Ctrl-Z ends the text: no line after it", "a\x1A\nb\nc", 1, "a", false},
        {"a NUL ends the line's text", std::string("Ro\0ma\nnext", 10), 0, "Ro", true},
        {"the rest of a line after a NUL is consumed", std::string("Ro\0ma\nnext", 10), 1, "next", true},
        {"bytes after a NUL still count to 49", std::string("ab\0", 3) + std::string(47, 'x') + "\nnext", 1, "", true},
        {"UTF-8 reads as Windows-1252", "x\nCitt\xC3\xA0\n", 1, "Citt\xE0", true},
        {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBFgatto.jpg\nCitt\xC3\xA0", 0, "gatto.jpg", true},
        {"a byte-order mark alone makes a UTF-8 file", "\xEF\xBB\xBFgatto.jpg\n", 0, "gatto.jpg", true},
        {"49 UTF-8 characters read whole", x48 + "\xC3\xA8\r\nnext", 0, x48 + "\xE8", true},
        {"the euro sign has its byte", "\xE2\x82\xAC 5", 0, "\x80 5", true},
        {"characters Windows-1252 lacks become ?", "\xC5\x81\xC3\xB3""d\xC5\xBA", 0, "?\xF3""d?", true},
        {"invalid UTF-8 stays Windows-1252", "\xC3\xA0\xC0\xAF", 0, "\xC3\xA0\xC0\xAF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuizFolder folder;
        folder.Write("Config.txt", c.bytes);
        const LineRead read = ReadLineAt(folder.Data(), c.line);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.found, c.found);
    }
}

TEST(CatalogueReader_ReadsLines, TenQuestionsWhateverTheLineEnds)
{
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        QuizFolder folder;
        folder.WriteCatalogue(TenRecords(), lineEnd);
        CatalogueReader reader(folder.Data());
        for (int k = 0; k < 10; ++k) {
            const std::string q = std::to_string(k);
            EXPECT_EQ(reader.ReadPictureName(), "p" + q);
            for (int a = 1; a <= 3; ++a)
                EXPECT_EQ(reader.ReadAnswer(), "a" + q + "." + std::to_string(a));
            // Steps over the correct answer and the next picture name: after question 0's answers
            // the cursor is at 4, and 6 is the first answer of question 1.
            reader.SkipAnswerLines(2);
            EXPECT_EQ(reader.ReadCorrectAnswer(), "c" + q);
        }
        // Ten questions of five lines move each cursor by 50, from 0, 1 and 4.
        EXPECT_EQ(reader.GetPictureCursor(), 50);
        EXPECT_EQ(reader.GetAnswerCursor(), 51);
        EXPECT_EQ(reader.GetCorrectCursor(), 54);
    }
}

// With no file the reads do advance, unlike reads past the end of an existing one: the answer
// cursor goes from 1 to 4 by three reads and to 6 by the skip.
TEST(CatalogueReader_Cursors, MissingCatalogueReadsEmptyAndStillAdvances)
{
    QuizFolder folder;
    CatalogueReader reader(folder.Data());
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
    QuizFolder folder;
    folder.Write("Config.txt", "");
    CatalogueReader reader(folder.Data());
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
    QuizFolder folder;
    folder.WriteCatalogue("gatto.jpg\nGatto\nCane\nTopo\nGatto");
    CatalogueReader reader(folder.Data());
    // Goes from 1 to 11, beyond both this catalogue and the next; reads there do not move it.
    reader.SkipAnswerLines(10);
    EXPECT_EQ(reader.ReadAnswer(), "Gatto"); // past the end: the last line
    EXPECT_EQ(reader.ReadPictureName(), "gatto.jpg");

    folder.WriteCatalogue("a\nRoma\nMilano");
    EXPECT_EQ(reader.ReadAnswer(), "Milano"); // still past the end, in the new file
    reader.Rewind();
    EXPECT_EQ(reader.ReadAnswer(), "Roma");

    std::filesystem::remove(folder.Config() / "Config.txt");
    // Reading "Roma" moved the cursor to 2, and a read without a file moves it on to 3.
    EXPECT_EQ(reader.ReadAnswer(), "");
    EXPECT_EQ(reader.GetAnswerCursor(), 3);
}

TEST(CatalogueReader_Reopens, FindsACatalogueNamedInAnotherCase)
{
    QuizFolder folder;
    std::filesystem::rename(folder.Config(), folder.Base() / "CONFIG");
    std::ofstream(folder.Base() / "CONFIG" / "config.TXT") << "cane.jpg\n";
    CatalogueReader reader(folder.Data());
    EXPECT_EQ(reader.ReadPictureName(), "cane.jpg");
}

// A directory in the catalogue's place gives an empty read, and the cursor still goes from 4 to 9.
TEST(CatalogueReader_Reopens, AFolderNamedLikeTheCatalogueReadsAsMissing)
{
    QuizFolder folder;
    std::filesystem::create_directory(folder.Config() / "Config.txt");
    CatalogueReader reader(folder.Data());
    EXPECT_EQ(reader.ReadCorrectAnswer(), "");
    EXPECT_EQ(reader.GetCorrectCursor(), 9);
}
