// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Findings.h"

#include <QuizNotions.h>

#include <algorithm>

std::string FormatFinding(const Finding& finding)
{
    std::string line = finding.severity == Severity::Error ? "errore: " : "avviso: ";
    line += finding.file;
    if (finding.line > 0)
        line += ":" + std::to_string(finding.line);
    return line + ": " + finding.text;
}

std::optional<int> QuestionOfCatalogueLine(int line)
{
    if (line < 1 || line > kQuestionsPerGame * kLinesPerQuestion)
        return std::nullopt;
    return (line - 1) / kLinesPerQuestion;
}

void Findings::Error(FindingKind kind, std::optional<int> question, std::string file, int line,
                     std::string text)
{
    Add({Severity::Error, kind, question, std::move(file), line, std::move(text)});
}

void Findings::Warning(FindingKind kind, std::optional<int> question, std::string file, int line,
                       std::string text)
{
    Add({Severity::Warning, kind, question, std::move(file), line, std::move(text)});
}

// An author fixes a file from its top down, so its findings go in line order whatever
// part of the check found them. A file's findings always stand together.
void Findings::Add(Finding finding)
{
    const auto sameFile = [&finding](const Finding& f) { return f.file == finding.file; };
    auto at = std::find_if(m_all.begin(), m_all.end(), sameFile);
    if (at == m_all.end()) {
        m_all.push_back(std::move(finding));
        return;
    }
    while (at != m_all.end() && sameFile(*at) && at->line <= finding.line)
        ++at;
    m_all.insert(at, std::move(finding));
}

int Findings::Count(Severity severity) const
{
    return int(std::count_if(m_all.begin(), m_all.end(),
                             [severity](const Finding& f) { return f.severity == severity; }));
}
