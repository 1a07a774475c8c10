#pragma once

#include <string>
#include <vector>

/// The lines of a text file as its author's editor shows them, in the characters the game
/// reads: each line ends at LF, and a CR before the LF belongs to the line end. The text
/// after the last line end is a line only when it is not empty.
std::vector<std::string> ReadAuthorLines(const std::string& path);
