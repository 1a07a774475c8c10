#pragma once

#include <string>
#include <string_view>

/// The game's data folder: "Config" under the working directory captured at start-up.
namespace DataFolder
{
/// The working directory as it is now; empty when it cannot be read.
std::string CurrentDirectory();

/// Sets the base, the working directory that the main dialog captures once.
void SetBase(std::string directory);
const std::string& Base();

/// The path of a file of the data folder, named as the catalogue names it: `\` and `/`
/// both separate folders, and where the exact name is missing a name that differs only
/// in letter case is used (folders carried over from Windows).
/// A name that is absolute, climbs out of the folder with "..", or resolves to anything
/// but a regular file (a folder, a FIFO, a device) gives an empty path, which no reader
/// can open; a plain missing file gives its would-be path.
std::string PathOf(std::string_view name);

/// The same, in the Config folder under another base.
std::string PathIn(const std::string& base, std::string_view name);
} // namespace DataFolder
