/*
 * Points the static DataFolder base at a temporary folder on construction and clears it on
 * destruction, so two objects alive at once would undo each other's setting.
 */
#include "TempDataFolder.h"

#include "DataFolder.h"

TempDataFolder::TempDataFolder()
{
    std::filesystem::create_directory(Config());
    DataFolder::SetBase(Base().string());
}

TempDataFolder::~TempDataFolder()
{
    DataFolder::SetBase("");
}

void TempDataFolder::Write(const std::string& name, const std::string& bytes) const
{
    m_folder.WriteText("Config/" + name, bytes);
}

void TempDataFolder::WriteCatalogue(const std::string& lines, const std::string& lineEnd) const
{
    std::string bytes;
    for (char c : lines)
        bytes += (c == '\n') ? lineEnd : std::string(1, c);
    Write("Config.txt", bytes);
}
