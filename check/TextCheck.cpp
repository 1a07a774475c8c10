// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextCheck.h"

#include "AuthorLines.h"
#include "Findings.h"

#include <TextFile.h>

#include <algorithm>
#include <fstream>

namespace
{
constexpr char kCtrlZ = '\x1A';

// The file's first bytes, as many as the text within the bound can take in UTF-8.
std::string RawBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string bytes(4 * kAuthorTextBound, '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(file.gcount()));
    return bytes;
}

// What the game's reader meets within the bound: a huge file is not read to its end.
TextFileFacts BoundedFacts(const std::string& path)
{
    TextFile file(path);
    for (std::size_t n = 0; n < kAuthorTextBound && file.Peek() != TextFile::kEnd; ++n)
        file.Skip();
    return file.Facts();
}

// The line (from 1) that holds the byte at `at`.
int LineOf(const std::string& bytes, std::size_t at)
{
    return 1 + int(std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(std::min(at, bytes.size())), '\n'));
}

// The first line (from 1) where the text as read holds more '?' than the file's bytes:
// characters that Windows-1252 lacks. 0 when there is none. '?' is one byte in UTF-8 and
// in no multi-byte sequence, so the lines of both count alike.
int FirstLostCharacter(const std::string& path, const std::string& bytes)
{
    const std::vector<std::string> read = ReadAuthorLines(path);
    std::size_t start = 0;
    for (std::size_t n = 0; n < read.size() && start <= bytes.size(); ++n) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        const auto written = std::count(bytes.begin() + std::ptrdiff_t(start), bytes.begin() + std::ptrdiff_t(end), '?');
        if (std::count(read[n].begin(), read[n].end(), '?') > written)
            return int(n) + 1;
        start = end + 1;
    }
    return 0;
}
} // namespace

void CheckTextEncoding(const std::string& path, const std::string& file, Findings& findings,
                       QuestionOfLine questionOf)
{
    const auto warn = [&](int line, std::string text) {
        findings.Warning(FindingKind::TextEncoding, questionOf ? questionOf(line) : std::nullopt, file, line,
                         std::move(text));
    };
    const TextFileFacts facts = BoundedFacts(path);
    const std::string bytes = RawBytes(path);
    if (facts.byteOrderMark && facts.encoding == TextEncoding::Windows1252)
        warn(1, "inizia con il segno UTF-8 dell'ordine dei byte, ma il resto non è UTF-8 valido: il gioco lo "
                "legge in Windows-1252 e i tre byte restano in testa alla prima riga");
    if (facts.encoding == TextEncoding::Utf8) {
        if (const int line = FirstLostCharacter(path, bytes))
            warn(line, "testo in UTF-8 con caratteri che Windows-1252 non ha: il gioco li mostra come \"?\"");
    }
    if (facts.ctrlZ)
        warn(LineOf(bytes, bytes.find(kCtrlZ)),
             "un Ctrl-Z chiude qui il testo, come su Windows: il gioco non legge quello che segue");
    if (facts.nul)
        warn(LineOf(bytes, bytes.find('\0')),
             "un byte NUL chiude il testo della riga: il gioco non ne legge il resto");
}

std::string FoundOnlyAs(const std::string& name)
{
    return "il gioco cerca \"" + name +
           "\" e trova questo file solo ignorando maiuscole/minuscole, la codifica Windows o spazi e punti finali";
}
