// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureCache.h"
#include "PictureReader.h"

#include "CraftedPictures.h"
#include "Fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

// The same file with the same bytes is decoded once, through any link to it; other bytes
// under the same name are decoded anew.
TEST(PictureCache_Decode, OnePictureForOneFilesBytes)
{
    TempFolder folder;
    const Bytes first = Encoded(".png", TexturedPicture({40, 30}));
    const Bytes second = Encoded(".png", TexturedPicture({30, 40}));
    folder.WriteBytes("a.png", first);
    std::filesystem::create_symlink(folder.Path("a.png"), folder.Path("link.png"));
    PictureCache cache(1 << 20);
    const cv::Mat decoded = cache.Read(folder.Path("a.png"));
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(cache.Read(folder.Path("a.png")).data, decoded.data);
    EXPECT_EQ(cache.Decode(folder.Path("link.png"), first).data, decoded.data);
    EXPECT_EQ(cache.Find(folder.Path("a.png"), first).data, decoded.data);
    folder.WriteBytes("a.png", second);
    const cv::Mat changed = cache.Read(folder.Path("a.png"));
    EXPECT_NE(changed.data, decoded.data);
    EXPECT_EQ(changed.size(), cv::Size(30, 40));
    EXPECT_TRUE(cache.Find(folder.Path("b.png"), first).empty());

    // An edit that keeps the file's size: one pixel of an uncompressed picture.
    const cv::Mat picture = TexturedPicture({40, 30});
    cv::Mat edited = picture.clone();
    edited.at<cv::Vec3b>(7, 9) = cv::Vec3b(1, 2, 3);
    const Bytes before = Encoded(".bmp", picture);
    const Bytes after = Encoded(".bmp", edited);
    ASSERT_EQ(before.size(), after.size());
    folder.WriteBytes("c.bmp", before);
    ASSERT_EQ(cache.Read(folder.Path("c.bmp")).at<cv::Vec3b>(7, 9), picture.at<cv::Vec3b>(7, 9));
    folder.WriteBytes("c.bmp", after);
    EXPECT_EQ(cache.Read(folder.Path("c.bmp")).at<cv::Vec3b>(7, 9), cv::Vec3b(1, 2, 3));
}

// Threads that ask at once for the same picture (the editor's preview and live check)
// wait for the one decode under way and share its picture, even one too large to keep.
TEST(PictureCache_Decode, ThreadsAskingAtOnceShareOneDecode)
{
    const Bytes photo = Encoded(".jpg", TexturedPicture({2400, 1800}));
    for (const std::size_t bound : {std::size_t(64) << 20, std::size_t(1)}) {
        SCOPED_TRACE(bound);
        PictureCache cache(bound);
        std::atomic<int> ready{0};
        std::vector<const unsigned char*> decoded(6, nullptr);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < decoded.size(); ++t)
            threads.emplace_back([&, t] {
                ++ready;
                while (ready < int(decoded.size())) {}
                decoded[t] = cache.Decode("/tmp/foto.jpg", photo).data;
            });
        for (std::thread& thread : threads)
            thread.join();
        for (const unsigned char* data : decoded) {
            EXPECT_NE(data, nullptr);
            EXPECT_EQ(data, decoded.front());
        }
    }
}

// The least recently used pictures go once the bound is passed; one larger than the bound
// is decoded but never kept.
TEST(PictureCache_Bound, HoldsNoMoreThanItsBound)
{
    TempFolder folder;
    const Bytes small = Encoded(".png", TexturedPicture({40, 30})); // 3600 bytes decoded
    const Bytes large = Encoded(".png", TexturedPicture({80, 60}));
    for (const char* name : {"a.png", "b.png", "c.png"})
        folder.WriteBytes(name, small);
    folder.WriteBytes("large.png", large);
    PictureCache cache(2 * 3600);
    const cv::Mat a = cache.Read(folder.Path("a.png"));
    cache.Read(folder.Path("b.png"));
    EXPECT_EQ(cache.Read(folder.Path("a.png")).data, a.data); // a used last
    cache.Read(folder.Path("c.png"));
    EXPECT_EQ(cache.HeldBytes(), std::size_t(2 * 3600));
    EXPECT_FALSE(cache.Find(folder.Path("a.png"), small).empty());
    EXPECT_TRUE(cache.Find(folder.Path("b.png"), small).empty());
    EXPECT_FALSE(cache.Read(folder.Path("large.png")).empty());
    EXPECT_TRUE(cache.Find(folder.Path("large.png"), large).empty());
    EXPECT_LE(cache.HeldBytes(), std::size_t(2 * 3600));
}

// The bytes' digest is SHA-256, as the standard's own examples give it: what is kept is
// found again only for the very bytes it was made from.
TEST(PictureCache_Digest, IsTheBytesSha256)
{
    const auto hex = [](const BytesDigest& digest) {
        std::string text;
        for (std::uint8_t byte : digest) {
            const char digits[] = "0123456789abcdef";
            text += digits[byte >> 4];
            text += digits[byte & 15];
        }
        return text;
    };
    EXPECT_EQ(hex(DigestOfBytes({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(DigestOfBytes({'a', 'b', 'c'})),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
