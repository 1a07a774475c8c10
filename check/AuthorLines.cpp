// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AuthorLines.h"

#include <TextFile.h>

// Builds the lines one character at a time, peeking before each step.
AuthorText ReadAuthorText(const std::string& path, std::size_t maxLines)
{
    TextFile file(path);
    AuthorText text;
    std::string line;
    std::size_t characters = 0;
    for (int c = file.Peek(); c != TextFile::kEnd && text.lines.size() < maxLines; c = file.Peek()) {
        // Each pass counts one, so a CR LF pair counts once. The end of the file is tested first,
        // so a file that ends exactly at the bound is not cut.
        if (characters++ == kAuthorTextBound) {
            text.cut = true;
            break;
        }
        if (c == '\n' || (c == '\r' && file.Peek(1) == '\n')) {
            file.Skip(c == '\r' ? 2 : 1);
            text.lines.push_back(line);
            line.clear();
        } else {
            line += char(c);
            file.Skip();
        }
    }
    // Must precede the push below: "a\n" leaves line empty and gives true, "a\nb" leaves "b" and
    // gives false.
    text.endsWithLineEnd = line.empty() && !text.lines.empty();
    if (!line.empty())
        text.lines.push_back(line);
    return text;
}

std::vector<std::string> ReadAuthorLines(const std::string& path)
{
    return ReadAuthorText(path).lines;
}
