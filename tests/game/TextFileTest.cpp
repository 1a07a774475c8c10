// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizFolder.h"
#include "TextFile.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Read
{
    std::string text;
    TextFileFacts facts;
};

// Writes the bytes to a file and reads it back one character at a time. Peek leaves the character
// in place and Skip moves past it, so both are needed for the loop to advance. The facts are taken
// after the loop, when the reading has reached the end of the text.
Read ReadWhole(const QuizFolder& folder, const std::string& bytes)
{
    folder.Write("Istruzioni.txt", bytes);
    TextFile file((folder.Config() / "Istruzioni.txt").string());
    Read read;
    for (int c = file.Peek(); c != TextFile::kEnd; c = file.Peek()) {
        read.text += char(c);
        file.Skip();
    }
    read.facts = file.Facts();
    return read;
}

// Fills the encoding sample exactly with ASCII, which fits either encoding, so bytes appended to
// it lie outside the sample.
const std::string kSample(TextFile::kSniffBytes, 'x');
} // namespace

TEST(TextFile_Reads, TextAndWhatItMet)
{
    using E = TextEncoding;
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string text;
        E encoding;
        bool bom, ctrlZ, nul;
    } cases[] = {
        {"Windows-1252 byte for byte", "Citt\xE0\r\n\x80\x81\n", "Citt\xE0\r\n\x80\x81\n", E::Windows1252, false, false, false},
        {"plain ASCII", "a\nb", "a\nb", E::Windows1252, false, false, false},
        {"UTF-8", "Citt\xC3\xA0\r\n", "Citt\xE0\r\n", E::Utf8, false, false, false},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "a\n", "a\n", E::Utf8, true, false, false},
        {"a mark before bytes that are no UTF-8 stays", "\xEF\xBB\xBF\xE0", "\xEF\xBB\xBF\xE0", E::Windows1252, true, false, false},
        {"every Windows-1252 character from UTF-8", "\xE2\x82\xAC\xE2\x84\xA2\xC5\xB8\xC2\xA0\xC3\xBF", "\x80\x99\x9F\xA0\xFF", E::Utf8, false, false, false},
        {"no Windows-1252 form, a 4-byte one too", "\xC4\x80\xF0\x9F\x98\x80!", "??" "!", E::Utf8, false, false, false},
        {"surrogates are no UTF-8", "\xED\xA0\x80", "\xED\xA0\x80", E::Windows1252, false, false, false},
        {"overlong forms are no UTF-8", "\xE0\x80\xAF\xC3\xA0", "\xE0\x80\xAF\xC3\xA0", E::Windows1252, false, false, false},
        {"a sequence cut by the end of the file is no UTF-8", "\xC3\xA0\xC3", "\xC3\xA0\xC3", E::Windows1252, false, false, false},
        {"Ctrl-Z ends the text", "ab\x1A" "cd", "ab", E::Windows1252, false, true, false},
        {"bytes after Ctrl-Z do not decide the encoding", "\xC3\xA0\x1A\xFF", "\xE0", E::Utf8, false, true, false},
        {"a NUL stays in the text", std::string("a\0b", 3), std::string("a\0b", 3), E::Windows1252, false, false, true},
        {"a NUL after Ctrl-Z is not met", std::string("a\x1A\0", 3), "a", E::Windows1252, false, true, false},
        {"empty file", "", "", E::Windows1252, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuizFolder folder;
        const Read read = ReadWhole(folder, c.bytes);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.facts.encoding, c.encoding);
        EXPECT_EQ(read.facts.byteOrderMark, c.bom);
        EXPECT_EQ(read.facts.ctrlZ, c.ctrlZ);
        EXPECT_EQ(read.facts.nul, c.nul);

        const TextFileFacts inspected = InspectTextFile((folder.Config() / "Istruzioni.txt").string());
        EXPECT_EQ(inspected.encoding, c.encoding);
        EXPECT_EQ(inspected.ctrlZ, c.ctrlZ);
        EXPECT_EQ(inspected.nul, c.nul);
    }
}

TEST(TextFile_Reads, OnlyTheFirst64KiBDecideTheEncoding)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string text;
        TextEncoding encoding;
    } cases[] = {
        {"UTF-8 first seen past the sample: Windows-1252", kSample + "\xC3\xA0", kSample + "\xC3\xA0", TextEncoding::Windows1252},
        {"a sequence cut by the sample's end", "\xC3\xA0" + kSample.substr(3) + "\xC3\xA8", "\xE0" + kSample.substr(3) + "\xE8", TextEncoding::Utf8},
        {"a stray byte past the sample shows as ?", "\xC3\xA0" + kSample + "\xFF" "a", "\xE0" + kSample + "?a", TextEncoding::Utf8},
        {"a sequence cut by the end past the sample", "\xC3\xA0" + kSample + "\xE2\x82", "\xE0" + kSample + "??", TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuizFolder folder;
        const Read read = ReadWhole(folder, c.bytes);
        EXPECT_EQ(read.facts.encoding, c.encoding);
        EXPECT_TRUE(read.text == c.text) << "read " << read.text.size() << " characters";
    }
}

TEST(TextFile_Reads, AMissingFileIsNotOpen)
{
    QuizFolder folder;
    TextFile file((folder.Config() / "manca.txt").string());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Peek(), TextFile::kEnd);
    EXPECT_FALSE(InspectTextFile((folder.Config() / "manca.txt").string()).ctrlZ);
}

TEST(Windows1252_Converts, EveryByteToUtf8AndBack)
{
    EXPECT_EQ(Windows1252::ToUtf8("caff\xE8 \x80"), "caff\xC3\xA8 \xE2\x82\xAC");
    // Includes the five bytes to which Windows-1252 assigns no character, such as 0x81. They too
    // need a code point of their own, or the way back would give another byte.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(Windows1252::FromUnicode(Windows1252::ToUnicode(static_cast<unsigned char>(byte))), byte);
    }
    // These are the code points that the reading test above writes as \xC4\x80 and
    // \xF0\x9F\x98\x80. The result -1 lies outside 0 to 255, so it can't be mistaken for a byte.
    EXPECT_EQ(Windows1252::FromUnicode(0x0100), -1);
    EXPECT_EQ(Windows1252::FromUnicode(0x1F600), -1);
}
