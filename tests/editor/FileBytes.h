#pragma once

#include <string>

/// Every byte of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);
