// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The most characters read of a text file of the data folder: the game reads fifty
/// lines of 49, and this is far past that, enough to tell what lies beyond, while a
/// huge file costs no more than this.
constexpr std::size_t kAuthorTextBound = std::size_t(1) << 20;

/// The lines of a text file as its author's editor shows them, within the bound.
struct AuthorText
{
    std::vector<std::string> lines;
    /// The bound ended the reading: the last line goes on, and so may the file.
    bool cut = false;
    /// The last line read ends with a line end, as a file saved again should.
    bool endsWithLineEnd = false;
};

/// The lines of a text file of the data folder as its author's editor shows them, in the
/// characters that the game reads (the shared text reader's Windows-1252): each line ends
/// at LF, a CR before the LF belongs to the line end, and the text after the last line
/// end is a line only when it is not empty. At most maxLines lines and kAuthorTextBound
/// characters are read. Nothing for a file that cannot be opened.
AuthorText ReadAuthorText(const std::string& path, std::size_t maxLines = kAuthorTextBound);

/// The lines alone.
std::vector<std::string> ReadAuthorLines(const std::string& path);
