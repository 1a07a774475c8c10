#include "AuthorLines.h"

#include <TextFile.h>

std::vector<std::string> ReadAuthorLines(const std::string& path)
{
    TextFile file(path);
    std::vector<std::string> lines;
    std::string line;
    for (int c = file.Peek(); c != TextFile::kEnd; c = file.Peek()) {
        if (c == '\n' || (c == '\r' && file.Peek(1) == '\n')) {
            file.Skip(c == '\r' ? 2 : 1);
            lines.push_back(line);
            line.clear();
        } else {
            line += char(c);
            file.Skip();
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
