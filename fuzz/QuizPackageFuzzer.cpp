// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a quiz package: unpacked into a folder of the fuzzer's own, which
// the reader must either fill with what a package holds, within its limits, or leave
// empty, and never write beside.

#include "QuizPackage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string& Base()
{
    static std::string base;
    return base;
}

void RemoveBase()
{
    std::error_code error;
    fs::remove_all(Base(), error);
}

// The folder the package lands in, inside one made once and removed at exit: anything
// beside the landing folder was written where it must not be.
const fs::path& Landing()
{
    static const fs::path landing = [] {
        Base() = (fs::temp_directory_path() / "sagomario-fuzz-XXXXXX").string();
        if (::mkdtemp(Base().data()) == nullptr)
            std::abort();
        std::atexit(RemoveBase);
        return fs::path(Base()) / "quiz";
    }();
    return landing;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& landing = Landing();
    fs::create_directory(landing);
    const QuizPackage::Unpacked unpacked = QuizPackage::UnpackBytes(data, size, landing.string());
    if (!unpacked.refusal.empty() && !fs::is_empty(landing))
        std::abort();
    if (unpacked.refusal.empty() && !fs::is_directory(landing / unpacked.config) && !unpacked.contentAtRoot)
        std::abort();
    fs::remove_all(landing);
    if (!fs::is_empty(Base()))
        std::abort();
    return 0;
}
