// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreparedPicture.h"

#include "Fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{

void Overwrite(const std::string& path, std::size_t at, char byte)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff(at));
    file.put(byte);
}

} // namespace

// A picture stands for the bytes it was decoded from: every byte counts, the last one
// too, and so does the path.
TEST(PreparedPicture_StillIn, OnlyWhileTheFileHoldsItsBytes)
{
    const cv::Mat picture = TexturedPicture({120, 80}, 1);
    struct Case
    {
        const char* what;
        std::function<void(const std::string&)> change;
        bool still;
    } cases[] = {
        {"unchanged", [](const std::string&) {}, true},
        {"its first byte changed", [](const std::string& path) { Overwrite(path, 0, 'X'); }, false},
        {"its last byte changed",
         [](const std::string& path) { Overwrite(path, std::filesystem::file_size(path) - 1, '\x5A'); },
         false},
        {"a byte longer", [](const std::string& path) { std::ofstream(path, std::ios::app) << 'x'; }, false},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder folder;
        const std::string path = WritePicture(folder, "foto.bmp", picture);
        PreparedPicture prepared;
        ASSERT_TRUE(ReadAhead(
            path, [] { return true; }, prepared));
        test.change(path);
        EXPECT_EQ(prepared.StillIn(path), test.still);
        EXPECT_FALSE(prepared.StillIn(path + ".altro"));
    }
}

// Decoding keeps the bytes, and the grey picture is made when first asked for; bytes
// that give no picture leave nothing held, not even what was held before.
TEST(PreparedPicture_Decode, HoldsAllOrNothing)
{
    const cv::Mat picture = TexturedPicture({120, 80}, 2);
    TempFolder folder;
    const std::string path = WritePicture(folder, "foto.png", picture);
    PreparedPicture prepared;
    ASSERT_TRUE(ReadAhead(
        path, [] { return true; }, prepared));
    EXPECT_EQ(prepared.path, path);
    EXPECT_TRUE(SamePixels(prepared.picture, picture));
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    EXPECT_TRUE(prepared.grey.empty()) << "no grey copy until a direct step asks for it";
    EXPECT_TRUE(SamePixels(prepared.Grey(), grey));
    EXPECT_EQ(prepared.bytes.size(), std::filesystem::file_size(path));

    std::vector<unsigned char> junk(64, 0x42);
    EXPECT_FALSE(prepared.Decode(path, junk));
    EXPECT_TRUE(prepared.picture.empty());
    EXPECT_TRUE(prepared.bytes.empty());
    EXPECT_TRUE(prepared.path.empty());
}

// Work ahead that is given up, or a file that cannot be read, holds nothing.
TEST(PreparedPicture_ReadAhead, GivenUpOrUnreadableHoldsNothing)
{
    TempFolder folder;
    const std::string path = WritePicture(folder, "foto.png", TexturedPicture({120, 80}, 3));
    PreparedPicture prepared;
    EXPECT_FALSE(ReadAhead(
        path, [] { return false; }, prepared));
    EXPECT_TRUE(prepared.picture.empty());
    EXPECT_FALSE(ReadAhead(
        folder.Path("nessuna.png"), [] { return true; }, prepared));
    EXPECT_TRUE(prepared.picture.empty());
}

// Only a picture under the largest side on both is ever drawn.
TEST(PreparedPicture_Drawable, BelowTheLargestSideOnly)
{
    EXPECT_TRUE(Drawable({1, 1}));
    EXPECT_TRUE(Drawable({9999, 9999}));
    EXPECT_FALSE(Drawable({10000, 10}));
    EXPECT_FALSE(Drawable({10, 10000}));
    EXPECT_FALSE(Drawable({0, 10}));
}
