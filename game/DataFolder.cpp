#include "DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::string g_base;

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

// Folders copied over from Windows keep whatever letter case their author typed.
fs::path Lookup(const fs::path& folder, const std::string& part)
{
    std::error_code ec;
    fs::path exact = folder / part;
    if (fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameIgnoringCase(it->path().filename().string(), part))
            return it->path();
    }
    return exact;
}
} // namespace

namespace DataFolder
{
std::string CurrentDirectory()
{
    std::error_code ec;
    return fs::current_path(ec).string();
}

void SetBase(std::string directory)
{
    g_base = std::move(directory);
}

const std::string& Base()
{
    return g_base;
}

std::string PathOf(std::string_view name)
{
    return PathIn(g_base, name);
}

std::string PathIn(const std::string& base, std::string_view name)
{
    std::vector<std::string> parts;
    if (IsAbsolute(name) || !SplitInside(name, parts) || parts.empty())
        return {};
    fs::path path = Lookup(fs::path(base), "Config");
    for (const std::string& part : parts)
        path = Lookup(path, part);

    // Reading a FIFO or a device would block the game or feed it endless bytes.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return {};
    return path.string();
}
} // namespace DataFolder
