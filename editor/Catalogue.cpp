// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Catalogue.h"

#include <AuthorLines.h>
#include <CatalogueReader.h>
#include <TextFile.h>
#include <Windows1252.h>

#include <filesystem>

namespace
{
// A catalogue is a few kilobytes; anything this large is not one an author wrote.
constexpr std::uintmax_t kLargestCatalogue = 1 << 20;

// The game's reader stops a line's text at a NUL and keeps no more than its longest line.
std::optional<LineRepair> Repair(std::string& line, int number)
{
    LineRepair repair;
    repair.line = number;
    const std::size_t nul = line.find('\0');
    // The NUL is looked for first, so a line that has one is reported as Nul even when the text
    // before it is also too long.
    if (nul != std::string::npos) {
        repair.fault = LineRepair::Fault::Nul;
        line.resize(nul);
    } else if (line.size() <= std::size_t(CatalogueReader::kMaxLine)) {
        return std::nullopt;
    }
    // Measured after the cut at the NUL but before the cut to the limit: "ab", NUL, "cd" gives 2,
    // while a line that is merely too long gives its full length.
    repair.length = line.size();
    if (line.size() > std::size_t(CatalogueReader::kMaxLine))
        line.resize(std::size_t(CatalogueReader::kMaxLine));
    repair.kept = line;
    return repair;
}

Question QuestionOf(const std::vector<std::string>& lines, std::size_t first)
{
    const auto line = [&](std::size_t i) {
        // A last question cut short reads its missing lines as empty: with seven lines, the second
        // question has a picture and one answer.
        return first + i < lines.size() ? lines[first + i] : std::string();
    };
    Question question;
    question.picture = line(0);
    question.answers = {line(1), line(2), line(3)};
    // An empty correct line is no choice, even beside an empty answer.
    for (int i = 0; i < 3 && !line(4).empty(); ++i)
        if (question.answers[std::size_t(i)] == line(4)) {
            // The first match wins, so of two equal answers the earlier is chosen; Correct gives
            // the same text either way.
            question.right = i;
            break;
        }
    if (question.right < 0)
        question.strayCorrect = line(4);
    return question;
}
} // namespace

const std::string& Question::Correct() const
{
    return right >= 0 ? answers[std::size_t(right)] : strayCorrect;
}

bool Question::operator==(const Question& other) const
{
    return picture == other.picture && answers == other.answers && right == other.right &&
           strayCorrect == other.strayCorrect;
}

bool Catalogue::operator==(const Catalogue& other) const
{
    return questions == other.questions && tail == other.tail && endsWithLineEnd == other.endsWithLineEnd;
}

std::optional<Catalogue> ReadCatalogue(const std::string& path, std::string& why,
                                       std::vector<LineRepair>* repairs)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        why = "il catalogo non è un file";
        return std::nullopt;
    }
    // When the size cannot be read, file_size returns the largest uintmax_t, which also exceeds
    // the bound, so that failure ends here too.
    if (std::filesystem::file_size(path, error) > kLargestCatalogue) {
        why = "il catalogo è troppo grande per essere un catalogo di domande";
        return std::nullopt;
    }
    if (!TextFile(path).IsOpen()) {
        why = "il catalogo non si può leggere";
        return std::nullopt;
    }
    AuthorText text = ReadAuthorText(path);
    Catalogue catalogue;
    // A file without lines has no unended last line to preserve, so lines added later end like the
    // others.
    catalogue.endsWithLineEnd = text.endsWithLineEnd || text.lines.empty();
    const std::size_t read = std::min<std::size_t>(text.lines.size(), kQuestionsInAQuiz * kLinesPerQuestion);
    // Repair changes the lines in place even when the caller wants no list. It must run before
    // QuestionOf, so that the answers and the correct line are compared as cut.
    for (std::size_t n = 0; n < read; ++n)
        if (const std::optional<LineRepair> repair = Repair(text.lines[n], int(n) + 1); repair && repairs)
            repairs->push_back(*repair);
    for (std::size_t first = 0; first < read; first += kLinesPerQuestion)
        catalogue.questions.push_back(QuestionOf(text.lines, first));
    // Lines past the questions are moved over without Repair: with ten questions of five lines, a
    // file of 53 leaves three here.
    catalogue.tail.assign(text.lines.begin() + std::ptrdiff_t(read), text.lines.end());
    return catalogue;
}

std::string CatalogueBytes(const Catalogue& catalogue)
{
    // Points into the catalogue instead of copying; this holds because Correct returns a reference
    // to a member, not a temporary.
    std::vector<const std::string*> lines;
    for (const Question& question : catalogue.questions) {
        lines.push_back(&question.picture);
        for (const std::string& answer : question.answers)
            lines.push_back(&answer);
        // A question gives five lines even when its last ones were missing from the file, so a
        // catalogue cut short is written back filled with empty lines.
        lines.push_back(&question.Correct());
    }
    for (const std::string& line : catalogue.tail)
        lines.push_back(&line);
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += *lines[i];
        // Without a final line end, three lines get two CR LF pairs; with it, three.
        if (i + 1 < lines.size() || catalogue.endsWithLineEnd)
            bytes += "\r\n";
    }
    return bytes;
}

std::string RepairText(const LineRepair& repair)
{
    const std::string kept =
        repair.kept.empty() ? std::string("una riga vuota") : "«" + Windows1252::ToUtf8(repair.kept) + "»";
    const std::string longest = std::to_string(CatalogueReader::kMaxLine);
    if (repair.fault == LineRepair::Fault::Nul)
        return "un byte NUL, dopo il quale il gioco non legge nulla della riga: l'editor scrive " + kept;
    return std::to_string(repair.length) + " caratteri, più dei " + longest +
           " che il gioco legge: l'editor scrive i primi " + longest + ", " + kept;
}
