#pragma once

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

    const std::filesystem::path& Base() const { return m_base; }
    std::filesystem::path Config() const { return m_base / "Config"; }
    /// Writes the bytes as they are (no line-end translation) to Config/name.
    void Write(const std::string& name, const std::string& bytes) const;
    /// Writes the lines to Config/Config.txt, each followed by the line end.
    void WriteCatalogue(const std::string& lines, const std::string& lineEnd = "\n") const;

private:
    std::filesystem::path m_base;
};
