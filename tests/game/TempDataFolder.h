#pragma once

#include "TempFolder.h"

#include <filesystem>
#include <string>

/// A fresh working directory with an empty Config folder, made the game's data folder
/// base for the test's lifetime and removed afterwards.
class TempDataFolder
{
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Base() const { return m_folder.Root(); }
    std::filesystem::path Config() const { return Base() / "Config"; }
    /// Writes the bytes as they are (no line-end translation) to Config/name.
    void Write(const std::string& name, const std::string& bytes) const;
    /// Writes the lines to Config/Config.txt, each followed by the line end.
    void WriteCatalogue(const std::string& lines, const std::string& lineEnd = "\n") const;

private:
    TempFolder m_folder{"sagomario-game"};
};
