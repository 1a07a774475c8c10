#pragma once

#include <string>
#include <vector>

/// The lines of a text file of the data folder as its author's editor shows them, in the
/// characters that the game reads (the shared text reader's Windows-1252): each line ends
/// at LF, a CR before the LF belongs to the line end, and the text after the last line
/// end is a line only when it is not empty. Nothing for a file that cannot be opened.
std::vector<std::string> ReadAuthorLines(const std::string& path);
