#pragma once

#include <string>

class Findings;

/// The data folder's other files: the intro, result pictures, sounds and instructions.
void CheckOtherFiles(const std::string& base, Findings& findings);
