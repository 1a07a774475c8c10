#include "TempDataFolder.h"

#include "DataFolder.h"

#include <fstream>
#include <stdexcept>
#include <stdlib.h>

namespace fs = std::filesystem;

TempDataFolder::TempDataFolder()
{
    std::string pattern = (fs::temp_directory_path() / "sagomario-game-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_base = pattern;
    fs::create_directory(Config());
    DataFolder::SetBase(m_base.string());
}

TempDataFolder::~TempDataFolder()
{
    DataFolder::SetBase("");
    std::error_code ec;
    fs::remove_all(m_base, ec);
}

void TempDataFolder::Write(const std::string& name, const std::string& bytes) const
{
    const fs::path path = Config() / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void TempDataFolder::WriteCatalogue(const std::string& lines, const std::string& lineEnd) const
{
    std::string bytes;
    for (char c : lines)
        bytes += (c == '\n') ? lineEnd : std::string(1, c);
    Write("Config.txt", bytes);
}
