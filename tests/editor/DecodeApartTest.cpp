// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <DecodeApart.h>
#include <ImportDecoders.h>
#include <ImportFormats.h>

#include <TempFolder.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
using std::chrono::milliseconds;

// Limits far from what the test children spend, but for the one named.
struct Budget
{
    milliseconds cpu{20'000};
    milliseconds wall{20'000};
    std::uint64_t memory = 2048ull << 20;
    // Memory a declared pixel adds.
    std::uint64_t perPixel = 0;

    ApartBudget operator()() const
    {
        const Budget b = *this;
        return [b](std::uint64_t pixels) { return ApartLimits{b.cpu, b.wall, b.memory + b.perPixel * pixels}; };
    }
};

const std::string kChild = SAGOMARIO_APART_CHILD;

ApartPicture RunChild(const std::vector<std::string>& arguments, const Budget& budget = {},
                 const std::string& input = "file")
{
    return RunApart(kChild, arguments, reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                    budget());
}

const char* Named(ApartEnd end)
{
    switch (end) {
    case ApartEnd::Finished:
        return "finished";
    case ApartEnd::Failed:
        return "failed";
    case ApartEnd::Crashed:
        return "crashed";
    case ApartEnd::OverCpu:
        return "over its CPU time";
    case ApartEnd::OverWall:
        return "over its wall time";
    case ApartEnd::OverMemory:
        return "over its memory";
    case ApartEnd::OverDeclared:
        return "declared too much";
    }
    return "?";
}

std::vector<unsigned char> Bytes(const std::string& path)
{
    const std::string bytes = FileBytes(path);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}
} // namespace

TEST(DecodeApart_Helper, HandsBackTheFileAsItsHelperReadItAndTheSizeItDeclared)
{
    const ApartPicture read = RunChild({"read", "4", "1"}, {}, std::string("contorno\0\xff", 10));
    ASSERT_EQ(read.end, ApartEnd::Finished) << Named(read.end);
    EXPECT_EQ(read.width, 4u);
    EXPECT_EQ(read.height, 1u);
    ASSERT_EQ(read.rgba.size(), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.rgba.data()), 16),
              std::string("contorno\0\xff\0\0\0\0\0\0", 16));

    const ApartPicture size = RunChild({"size", "4000", "3000"});
    EXPECT_EQ(size.end, ApartEnd::Finished);
    EXPECT_EQ(size.width, 4000u);
    EXPECT_EQ(size.height, 3000u);
    EXPECT_TRUE(size.rgba.empty());
}

TEST(DecodeApart_Helper, EachWayOfGoingWrongEndsWithNothingAndItsReason)
{
    Budget shortCpu;
    shortCpu.cpu = milliseconds(300);
    Budget shortWall;
    shortWall.wall = milliseconds(500);
    Budget littleMemory;
    littleMemory.memory = 64ull << 20;
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        Budget budget;
        ApartEnd end;
    } cases[] = {
        {"writes nothing", {"nothing"}, {}, ApartEnd::Failed},
        {"claims bytes it never wrote", {"overclaim"}, {}, ApartEnd::Failed},
        {"fails", {"fail"}, {}, ApartEnd::Failed},
        {"crashes", {"crash"}, {}, ApartEnd::Crashed},
        {"waits past its wall time", {"sleep"}, shortWall, ApartEnd::OverWall},
        {"spends its CPU time over four threads", {"spin"}, shortCpu, ApartEnd::OverCpu},
        {"spends its CPU time before it declares a size", {"spin-undeclared"}, shortCpu, ApartEnd::OverCpu},
        {"outgrows its memory", {"grow"}, littleMemory, ApartEnd::OverMemory},
        {"outgrows its memory before it declares a size", {"grow-undeclared"}, littleMemory,
         ApartEnd::OverMemory},
        {"declares a side the game never draws", {"sleep", "10000", "4"}, {}, ApartEnd::OverDeclared},
        {"declares more pixels than the game draws", {"sleep", "8001", "8000"}, {}, ApartEnd::OverDeclared},
        {"is not there", {}, {}, ApartEnd::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ApartPicture picture = c.arguments.empty()
                                         ? RunApart(kChild + "-missing", {}, nullptr, 0, c.budget())
                                         : RunChild(c.arguments, c.budget);
        EXPECT_EQ(Named(picture.end), std::string(Named(c.end)));
        EXPECT_TRUE(picture.rgba.empty());
    }
    // At the edges of the game's limits the size is taken.
    EXPECT_EQ(RunChild({"size", "9999", "4"}).width, 9999u);
    EXPECT_EQ(RunChild({"size", "8000", "8000"}).end, ApartEnd::Finished);
}

// The limits are those of the size declared so far: the memory of a large honest
// picture is allowed once it is declared, and not before, nor for a small one.
TEST(DecodeApart_Helper, TheLimitsFollowTheDeclaredSize)
{
    Budget perPixel;
    perPixel.memory = 64ull << 20;
    perPixel.perPixel = 60;
    EXPECT_EQ(Named(RunChild({"grow", "4000", "3000"}, perPixel).end), std::string("finished"));
    EXPECT_EQ(Named(RunChild({"grow", "40", "30"}, perPixel).end), std::string("over its memory"));
    EXPECT_EQ(Named(RunChild({"grow-undeclared", "4000", "3000"}, perPixel).end), std::string("over its memory"));

    // The kernel's own limit on CPU time, for a helper this process could not watch:
    // lowered to the declared size's once it is known.
    const ApartBudget cpu = [](std::uint64_t pixels) {
        return ApartLimits{milliseconds(pixels == 0 ? 2500 : 1500), milliseconds(20'000), 2048ull << 20};
    };
    const std::string input = "file";
    const ApartPicture limits =
        RunApart(kChild, {"kernel-limit", "2", "1"}, reinterpret_cast<const unsigned char*>(input.data()),
                 input.size(), cpu);
    ASSERT_EQ(limits.rgba.size(), 8u);
    std::uint32_t both[2] = {};
    std::memcpy(both, limits.rgba.data(), sizeof both);
    EXPECT_EQ(both[0], 3u);
    EXPECT_EQ(both[1], 4u);
}

TEST(DecodeApart_Limits, GrowWithTheDeclaredPicture)
{
    const ApartLimits none = DecodeLimits(0);
    const ApartLimits small = DecodeLimits(40 * 30);
    const ApartLimits camera = DecodeLimits(4000 * 3000);
    EXPECT_EQ(none.cpu, milliseconds(1000));
    EXPECT_EQ(none.memory, 256ull << 20);
    EXPECT_LT(small.cpu, milliseconds(1100));
    EXPECT_GE(camera.cpu, small.cpu + milliseconds(1000));
    EXPECT_GE(camera.memory, small.memory + 12'000'000ull * 14);
    EXPECT_GE(camera.wall, 2 * camera.cpu);
    EXPECT_EQ(KernelCpuSeconds(none), 2u);
    EXPECT_EQ(KernelCpuSeconds(camera), 4u);
}

TEST(DecodeApart_Heif, TheHelperIsFoundAndDecodesAnHonestPhotoAtItsSize)
{
    ASSERT_NE(HelperProgram("sagomario-decode"), "");
    const std::vector<unsigned char> bytes = Bytes(SAGOMARIO_SOURCE_DIR "/fuzz/corpus/import_decoders/photo.heic");
    const cv::Size declared = DeclaredHeifSize(bytes.data(), bytes.size());
    ASSERT_FALSE(declared.empty());
    const cv::Mat picture = DecodeHeif(bytes.data(), bytes.size());
    EXPECT_EQ(picture.size(), declared);
    EXPECT_EQ(picture.type(), CV_8UC3);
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
    const ApartPicture apart =
        RunApart(HelperProgram("sagomario-decode"), {"heif"}, bytes.data(), bytes.size());
    EXPECT_EQ(apart.end, ApartEnd::OverMemory);
}

// The editor imports on a worker while its other threads go on allocating and locking:
// whatever they hold, the helper, a program of its own, starts with none of it. A
// decoder forked from a threaded program could wait for ever on a lock held at the fork.
TEST(DecodeApart_Heif, AnHonestPhotoIsTakenWhileOtherThreadsAllocate)
{
    TempFolder folder;
    cv::Mat elephant;
    cv::resize(cv::imread(SAGOMARIO_DATA_DIR "/Config/elefante.png"), elephant, cv::Size(640, 480));
    const std::string png = folder.Path("elefante.png");
    const std::string heic = folder.Path("Elefante.heic");
    ASSERT_TRUE(cv::imwrite(png, elephant));
    ASSERT_EQ(std::system(("heif-enc -q 90 " + png + " -o " + heic + " >/dev/null").c_str()), 0);

    std::atomic<bool> done{false};
    std::vector<std::thread> busy;
    for (int t = 0; t < 3; ++t)
        busy.emplace_back([&done] {
            while (!done) {
                std::vector<std::string> held(64, std::string(4096, 'x'));
                held.clear();
            }
        });
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        const ImportSource read = ReadForImport(heic);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.picture.size(), cv::Size(640, 480));
    }
    done = true;
    for (std::thread& thread : busy)
        thread.join();
}
