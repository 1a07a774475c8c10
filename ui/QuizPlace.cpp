// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizPlace.h"

#include "DataFolder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace QuizPlace
{
bool Holds(const std::string& base)
{
    // A catalogue that is no file still stands in a Config folder.
    const DataFolder::FoundPath catalogue = DataFolder::FindIn(base, "Config.txt");
    // A refused match counts as held without a look at the disk, so FindQuiz then neither reports
    // a missing folder nor offers a choice.
    if (catalogue.match == DataFolder::NameMatch::Refused)
        return true;
    std::error_code ec;
    // With ec, a missing or unreadable folder gives false instead of an exception.
    return fs::is_directory(fs::path(catalogue.path).parent_path(), ec);
}

std::string BaseOf(const std::string& folder)
{
    std::error_code ec;
    // Dots and links are resolved first, so that "." given inside /q/Config is tested by the name
    // Config.
    fs::path given = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    // Named in any letter case, as the game finds its files.
    const auto named = [&given](const char* name) {
        const std::string part = given.filename().string();
        return std::equal(part.begin(), part.end(), name, name + std::strlen(name), [](char a, char b) {
            return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
        });
    };
    // The lambda reads given by reference, so the later test sees the shortened path:
    // /q/Config/config.txt becomes /q/Config here, then /q below. A folder that is itself called
    // Config.txt is not cut.
    if (named("Config.txt") && !fs::is_directory(given, ec))
        given = given.parent_path();
    // Holding is tested before the name: a Config folder with its own Config inside is a quiz's
    // folder and stays as given.
    if (Holds(given.string()) || !named("Config"))
        return given.string();
    return given.parent_path().string();
}

std::string SampleQuiz()
{
    std::error_code ec;
    const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / SAGOMARIO_SAMPLE_FROM_BIN;
    // The first that is a directory wins, so an installed sample beside the running program goes
    // before the paths fixed at build time.
    for (const fs::path& sample : {beside, fs::path(SAGOMARIO_SAMPLE_QUIZ), fs::path(SAGOMARIO_SOURCE_QUIZ)})
        if (fs::is_directory(sample, ec))
            return fs::weakly_canonical(sample, ec).string();
    return {};
}

void ReportMissing(const std::string& base)
{
    std::cerr << "sagomario: manca la cartella " << (fs::path(base) / "Config").string();
    const fs::path sample = SampleQuiz();
    // SampleQuiz gives the Config folder itself; the suggested command names the folder above it.
    if (!sample.empty())
        std::cerr << "; il quiz di esempio \u00e8 in " << sample.string() << ": avvia sagomario "
                  << sample.parent_path().string();
    std::cerr << std::endl;
}
} // namespace QuizPlace
