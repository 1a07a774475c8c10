#pragma once

#include <string>
#include <string_view>

/// What `PROGRAM --version` prints: its name and version on the first line, then the
/// copyright and the licence.
std::string VersionText(std::string_view program);
