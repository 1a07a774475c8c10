#include "Findings.h"

#include <algorithm>

std::string FormatFinding(const Finding& finding)
{
    std::string line = finding.severity == Severity::Error ? "errore: " : "avviso: ";
    line += finding.file;
    if (finding.line > 0)
        line += ":" + std::to_string(finding.line);
    return line + ": " + finding.text;
}

void Findings::Error(std::string file, int line, std::string text)
{
    m_all.push_back({Severity::Error, std::move(file), line, std::move(text)});
}

void Findings::Warning(std::string file, int line, std::string text)
{
    m_all.push_back({Severity::Warning, std::move(file), line, std::move(text)});
}

void Findings::Add(Finding finding)
{
    m_all.push_back(std::move(finding));
}

int Findings::Count(Severity severity) const
{
    return int(std::count_if(m_all.begin(), m_all.end(),
                             [severity](const Finding& f) { return f.severity == severity; }));
}
