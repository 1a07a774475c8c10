// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <DecodeApart.h>
#include <ImportDecoders.h>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr ApartLimits kShort{std::chrono::milliseconds(300), 64ull << 20};
// Either limit alone, the other out of reach, so that each case ends by its own.
constexpr ApartLimits kShortTime{std::chrono::milliseconds(300), 4ull << 30};
constexpr ApartLimits kLittleMemory{std::chrono::seconds(20), 64ull << 20};

// Work that would succeed, only later than the time limit.
std::size_t Late(unsigned char*, std::size_t)
{
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return 8;
}

// Work that would succeed, holding far more memory than the limit, long enough to be seen.
std::size_t Grow(unsigned char*, std::size_t)
{
    std::vector<unsigned char> held(512ull << 20);
    std::memset(held.data(), 1, held.size());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return held[12345];
}

std::vector<unsigned char> Bytes(const std::string& path)
{
    const std::string bytes = FileBytes(path);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}
} // namespace

TEST(DecodeApart_Child, HandsBackWhatItFilledAndNothingOnAnyFailure)
{
    const ApartBytes written = RunApart(16, kShort, [](unsigned char* out, std::size_t capacity) {
        std::memcpy(out, "contorno", 8);
        return capacity / 2;
    });
    ASSERT_EQ(written.size(), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.data()), 8), "contorno");

    struct Case
    {
        const char* what;
        std::function<std::size_t(unsigned char*, std::size_t)> work;
        ApartLimits limits = kShort;
    };
    const Case cases[] = {
        {"fills nothing", [](unsigned char*, std::size_t) { return std::size_t(0); }},
        {"claims more than it was given", [](unsigned char*, std::size_t capacity) { return capacity + 1; }},
        {"throws", [](unsigned char*, std::size_t) -> std::size_t { throw std::runtime_error("guasto"); }},
        {"dies of a signal",
         [](unsigned char*, std::size_t) -> std::size_t {
             std::raise(SIGKILL);
             return 8;
         }},
        {"takes longer than its time", Late, kShortTime},
        {"outgrows its memory", Grow, kLittleMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(RunApart(16, c.limits, c.work).empty());
    }
}

TEST(DecodeApart_Limits, GrowWithTheDeclaredPicture)
{
    const ApartLimits small = DecodeLimits(40 * 30);
    const ApartLimits camera = DecodeLimits(4000 * 3000);
    EXPECT_GE(small.time, std::chrono::milliseconds(1000));
    EXPECT_LT(small.time, std::chrono::milliseconds(1100));
    EXPECT_GE(camera.time, small.time + std::chrono::milliseconds(1000));
    EXPECT_GE(camera.memory, small.memory + 12'000'000ull * 14);
}

// A grid that declares 40 x 30 pixels and is made of 17760 tiles of 64 x 64 (found by
// fuzzing): its library decodes a picture of 9472 x 7680, at a gigabyte, before anything
// but the decode can tell.
TEST(DecodeApart_Heif, AGridLargerThanItDeclaresComesBackAsNothing)
{
    const std::vector<unsigned char> bytes =
        Bytes(SAGOMARIO_SOURCE_DIR "/fuzz/corpus/import_decoders/grid-of-tiny-tiles.heic");
    ASSERT_EQ(DeclaredHeifSize(bytes.data(), bytes.size()), cv::Size(40, 30));
    EXPECT_TRUE(DecodeHeif(bytes.data(), bytes.size()).empty());
}
