// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DataFolder.h"

#include "Windows1252.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Catalogues written on Windows may name "C:\foto\x.jpg" or "\\server\x.jpg";
// neither belongs to the data folder.
bool IsAbsolute(std::string_view name)
{
    if (!name.empty() && IsSeparator(name.front()))
        return true;
    return name.size() >= 2 && name[1] == ':';
}

// The folder components of the name, or nothing when ".." would leave the folder.
bool SplitInside(std::string_view name, std::vector<std::string>& parts)
{
    std::string part;
    auto flush = [&]() {
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
        return true;
    };
    for (char c : name) {
        if (!IsSeparator(c)) {
            part += c;
        } else if (!flush()) {
            return false;
        }
    }
    return flush();
}

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// Windows ignores a name's trailing blanks and dots when it opens a file.
std::string WithoutTrailingBlanksAndDots(const std::string& part)
{
    const std::size_t end = part.find_last_not_of(" .");
    return end == std::string::npos ? std::string() : part.substr(0, end + 1);
}

// The names a part may stand for, the exact bytes first. A form that would become empty,
// "." or ".." is never offered: it could leave the folder.
std::vector<std::string> Candidates(const std::string& part)
{
    const std::string utf8 = Windows1252::ToUtf8(part);
    std::vector<std::string> candidates;
    for (const std::string& form : {part, utf8, WithoutTrailingBlanksAndDots(part), WithoutTrailingBlanksAndDots(utf8)}) {
        if (form.empty() || form == "." || form == "..")
            continue;
        if (std::find(candidates.begin(), candidates.end(), form) == candidates.end())
            candidates.push_back(form);
    }
    return candidates;
}

// The entry of the folder that answers to the part; exact is false when only a fallback
// found it, and the path is the exact would-be one when nothing did.
fs::path Lookup(const fs::path& folder, const std::string& part, bool& exact)
{
    std::error_code ec;
    const std::vector<std::string> candidates = Candidates(part);
    exact = true;
    for (const std::string& candidate : candidates) {
        if (fs::exists(fs::symlink_status(folder / candidate, ec)))
            return folder / candidate;
        exact = false;
    }
    for (const std::string& candidate : candidates) {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (SameIgnoringCase(it->path().filename().string(), candidate))
                return it->path();
        }
    }
    exact = true;
    return folder / part;
}
} // namespace

std::string DataFolder::CurrentDirectory()
{
    std::error_code ec;
    return fs::current_path(ec).string();
}

std::string DataFolder::PathIn(const std::string& base, std::string_view name)
{
    return FindIn(base, name).path;
}

DataFolder::FoundPath DataFolder::FindIn(const std::string& base, std::string_view name)
{
    std::vector<std::string> parts;
    if (IsAbsolute(name) || !SplitInside(name, parts) || parts.empty())
        return {{}, NameMatch::Refused};
    bool exact = true;
    bool allExact = true;
    fs::path path = Lookup(fs::path(base), "Config", exact);
    allExact = allExact && exact;
    for (const std::string& part : parts) {
        path = Lookup(path, part, exact);
        allExact = allExact && exact;
    }

    // Reading a FIFO or a device would block the game or feed it endless bytes.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        return {path.string(), NameMatch::Missing};
    if (!fs::is_regular_file(status))
        return {{}, NameMatch::Refused};
    return {path.string(), allExact ? NameMatch::Exact : NameMatch::Fallback};
}
