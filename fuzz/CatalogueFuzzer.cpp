// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as the catalogue Config.txt: the reader must deliver the lines of ten
// questions, as the game asks for them, without a fault.

#include "CatalogueReader.h"
#include "DataFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{

constexpr int kQuestions = 10;
constexpr int kAnswers = 3;
constexpr int kLinesBetweenAnswerGroups = 2;

std::string& Base()
{
    static std::string base;
    return base;
}

void RemoveBase()
{
    std::error_code error;
    std::filesystem::remove_all(Base(), error);
}

// A data folder of the fuzzer's own, made once, reused for every input and removed at exit.
const std::filesystem::path& Catalogue()
{
    static const std::filesystem::path path = [] {
        Base() = (std::filesystem::temp_directory_path() / "sagomario-fuzz-XXXXXX").string();
        if (::mkdtemp(Base().data()) == nullptr)
            std::abort();
        std::atexit(RemoveBase);
        std::filesystem::create_directories(std::filesystem::path(Base()) / "Config");
        return std::filesystem::path(Base()) / "Config" / "Config.txt";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(Catalogue(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const DataFolder folder(Base());
    CatalogueReader reader(folder);
    reader.Rewind();
    for (int question = 0; question < kQuestions; ++question) {
        folder.PathOf(reader.ReadPictureName());
        for (int i = 0; i < kAnswers; ++i)
            reader.ReadAnswer();
        reader.SkipAnswerLines(kLinesBetweenAnswerGroups);
        reader.ReadCorrectAnswer();
    }
    return 0;
}
