// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <OutlinePreview.h>
#include <PictureArea.h>
#include <PreviewCache.h>

#include <TempFolder.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Wider than the area, so that it is averaged as a photo is; one shade per seed.
std::vector<unsigned char> PictureBytes(int seed)
{
    cv::Mat picture(300, 480, CV_8UC3, cv::Scalar::all(20 * seed));
    cv::circle(picture, cv::Point(240, 150), 90, cv::Scalar(250, 240, 220), -1);
    std::vector<unsigned char> bytes;
    cv::imencode(".png", picture, bytes);
    return bytes;
}

const auto kGoOn = [] { return true; };
// Prepared here, a preview gives up at once: only a kept one comes back.
const auto kGiveUp = [] { return false; };

void WaitUntilIdle(const PreviewCache& cache)
{
    while (cache.Busy())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
} // namespace

TEST(PreviewCache_Kept, FoundAgainOnlyForTheSameFileAndBytes)
{
    TempFolder folder;
    const std::string path = folder.WriteBytes("q.png", PictureBytes(1));
    PreviewCache cache(4);
    const auto first = cache.Of(path, kPictureArea, kGoOn);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.Of(path, kPictureArea, kGiveUp), first);
    // An area of another size is another preview.
    EXPECT_FALSE(cache.Of(path, cv::Size(200, 120), kGiveUp));
    // The file edited: its new picture, not the one kept.
    folder.WriteBytes("q.png", PictureBytes(5));
    EXPECT_FALSE(cache.Of(path, kPictureArea, kGiveUp));
    const auto edited = cache.Of(path, kPictureArea, kGoOn);
    ASSERT_TRUE(edited);
    EXPECT_NE(cv::norm(edited->Full()(cv::Rect(cv::Point(), kPictureArea)),
                       first->Full()(cv::Rect(cv::Point(), kPictureArea)), cv::NORM_INF),
              0.0);
}

TEST(PreviewCache_Ahead, PreparesTheQuestionsBesideOffTheCallersThread)
{
    TempFolder folder;
    const std::string next = folder.WriteBytes("next.png", PictureBytes(2));
    const std::string before = folder.WriteBytes("before.png", PictureBytes(3));
    const std::string missing = folder.Path("missing.png");
    PreviewCache cache(4);
    cache.PrepareAhead({next, missing, before}, kPictureArea);
    WaitUntilIdle(cache);
    EXPECT_TRUE(cache.Of(next, kPictureArea, kGiveUp));
    EXPECT_TRUE(cache.Of(before, kPictureArea, kGiveUp));
    EXPECT_FALSE(cache.Of(missing, kPictureArea, kGoOn));
}

TEST(PreviewCache_Kept, TheLeastRecentlyUsedGoBeyondTheBound)
{
    TempFolder folder;
    std::vector<std::string> paths;
    for (int k = 0; k < 3; ++k)
        paths.push_back(folder.WriteBytes("q" + std::to_string(k) + ".png", PictureBytes(k)));
    PreviewCache cache(2);
    ASSERT_TRUE(cache.Of(paths[0], kPictureArea, kGoOn));
    ASSERT_TRUE(cache.Of(paths[1], kPictureArea, kGoOn));
    ASSERT_TRUE(cache.Of(paths[0], kPictureArea, kGiveUp)); // used again: the second is the oldest
    ASSERT_TRUE(cache.Of(paths[2], kPictureArea, kGoOn));
    EXPECT_TRUE(cache.Of(paths[0], kPictureArea, kGiveUp));
    EXPECT_FALSE(cache.Of(paths[1], kPictureArea, kGiveUp));
}

TEST(PreviewCache_Ahead, GivesWayToThePictureAskedForAndThenGoesOn)
{
    TempFolder folder;
    const std::string asked = folder.WriteBytes("asked.png", PictureBytes(1));
    const std::string beside = folder.WriteBytes("beside.png", PictureBytes(2));
    PreviewCache cache(4);
    std::atomic<bool> started{false}, release{false};
    // The picture asked for is held in preparation until the test lets it go.
    std::thread window([&] {
        cache.Of(asked, kPictureArea, [&] {
            started = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return true;
        });
    });
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    cache.PrepareAhead({beside}, kPictureArea);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(cache.Busy());
    EXPECT_FALSE(cache.Of(beside, kPictureArea, kGiveUp));
    release = true;
    window.join();
    WaitUntilIdle(cache);
    EXPECT_TRUE(cache.Of(asked, kPictureArea, kGiveUp));
    EXPECT_TRUE(cache.Of(beside, kPictureArea, kGiveUp));
}
