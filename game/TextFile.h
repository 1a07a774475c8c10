// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <fstream>
#include <string>

/// How a text file of the data folder was written.
enum class TextEncoding
{
    Windows1252,
    Utf8,
};

/// What reading a text file met, for authors who want to know why a line reads as it
/// does.
struct TextFileFacts
{
    TextEncoding encoding = TextEncoding::Windows1252;
    /// The file begins with a UTF-8 byte-order mark; it is dropped only when the file
    /// reads as UTF-8, and otherwise belongs to the first line's text.
    bool byteOrderMark = false;
    /// A Ctrl-Z byte ended the text before the end of the file.
    bool ctrlZ = false;
    /// The text holds a NUL byte, which ends its line's text.
    bool nul = false;
};

/// A text file of the data folder as the catalogue and the instructions read it: in
/// Windows-1252, whatever it was written in, and ending where Windows' text mode ends
/// it. Line ends are left to the readers, byte for byte.
///
/// A Ctrl-Z byte ends the text, as old editors on Windows still append one. A file whose
/// first 64 KiB (up to a Ctrl-Z) are valid UTF-8 holding at least one multi-byte
/// sequence is UTF-8, as Linux editors write: its byte-order mark is dropped and every
/// character comes out as its Windows-1252 byte, or '?' where there is none, so that
/// line lengths count characters as on Windows. Any other file is Windows-1252 and reads
/// byte for byte. The cap keeps a huge file from being read further than its lines need.
class TextFile
{
public:
    static constexpr int kEnd = -1;
    static constexpr std::size_t kSniffBytes = 64 * 1024;

    explicit TextFile(const std::string& path);

    bool IsOpen() const { return m_open; }
    /// The character `ahead` places past the reading position (0 to 255), or kEnd.
    int Peek(std::size_t ahead = 0);
    /// Moves the reading position on by count characters, at most to the end.
    void Skip(std::size_t count = 1);
    /// The encoding and byte-order mark from the opening on; Ctrl-Z and NUL once read.
    const TextFileFacts& Facts() const { return m_facts; }

private:
    bool Fill();
    void Decode(bool atEndOfFile);
    void Emit(char c);

    std::ifstream m_file;
    bool m_open = false;
    std::string m_raw;      // bytes read from the file and not yet decoded
    std::string m_text;     // decoded characters from the reading position on
    std::size_t m_pos = 0;  // the reading position in m_text
    bool m_ended = false;   // a Ctrl-Z or the end of the file has been decoded
    TextFileFacts m_facts;
};

/// Reads the whole text of a file and says what it met; all false for a file that
/// cannot be opened.
TextFileFacts InspectTextFile(const std::string& path);
