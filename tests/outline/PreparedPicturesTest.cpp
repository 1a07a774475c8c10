// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreparedPictures.h"

#include "Fixtures.h"
#include "OutlineCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

namespace
{

const cv::Rect kArea(0, 0, 353, 220);

void ChangeLastByte(const std::string& path)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(-1, std::ios::end);
    const char last = char(file.get());
    file.seekp(-1, std::ios::end);
    file.put(char(last ^ 0x01));
}

// Threads for the worker, some held until let go: the later ones, or only the first. The
// first waits a bounded while, so that a worker that stops it to join it fails the test
// rather than hangs it.
struct HeldBack
{
    explicit HeldBack(bool holdFirst = false) : holdFirst(holdFirst) {}
    const bool holdFirst;
    std::atomic<int> threads{0};
    std::promise<void> letGo;
    std::shared_future<void> go = letGo.get_future().share();

    PlanWorker::ThreadStarter Starter()
    {
        return [this](std::function<void()> work) {
            const bool first = threads++ == 0;
            return std::thread([first, holdFirst = holdFirst, go = go, work = std::move(work)] {
                if (first && holdFirst)
                    go.wait_for(std::chrono::seconds(5));
                else if (!first && !holdFirst)
                    go.wait();
                work();
            });
        };
    }
    // The worker's own thread makes the next: no one on the owner's side hands it on.
    bool SecondMade()
    {
        for (int i = 0; i < 30000 && threads < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return threads == 2;
    }
};

} // namespace

// The next question's picture, decoded ahead while its plan is still at work, serves a
// showing at once, and the plan, once made, is that picture's.
TEST(PreparedPictures_Ahead, AShowingTakesTheDecodedPictureAndThenItsPlan)
{
    TempFolder folder;
    const cv::Mat picture = TexturedPicture({480, 300}, 7);
    const std::string path = WritePicture(folder, "foto.png", picture);
    HeldBack held;
    PreparedPictures pictures(held.Starter());
    pictures.PrepareAhead(path, kArea);
    ASSERT_TRUE(held.SecondMade());
    EXPECT_EQ(pictures.Held(path), nullptr) << "nothing shown yet";
    PreparedPicture* shown = pictures.Switch(path);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SamePixels(shown->picture, picture));
    pictures.ShownAt(PlacementFor(picture.size(), kArea.size()));
    EXPECT_FALSE(pictures.Prepared());
    held.letGo.set_value();
    pictures.WaitForWorker();
    EXPECT_TRUE(pictures.Prepared());
    EXPECT_EQ(held.threads, 2) << "no plan made again";
}

// A file changed after its picture was decoded ahead shows as it is now, and the plan at
// work for its old bytes is given up.
TEST(PreparedPictures_Ahead, AFileChangedSinceItsDecodingShowsAsItIsNow)
{
    TempFolder folder;
    const cv::Mat picture = TexturedPicture({480, 300}, 8);
    const std::string path = WritePicture(folder, "foto.bmp", picture);
    HeldBack held;
    PreparedPictures pictures(held.Starter());
    pictures.PrepareAhead(path, kArea);
    ASSERT_TRUE(held.SecondMade());
    // Let go, as giving the plan up waits for its thread; done or not, it is not taken.
    held.letGo.set_value();
    ChangeLastByte(path);
    PreparedPicture* shown = pictures.Switch(path);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(SamePixels(shown->picture, picture)) << "decoded anew";
    EXPECT_EQ(pictures.Held(path), shown);
    pictures.WaitForWorker();
    EXPECT_FALSE(pictures.PreparedAhead(path));
}

// The picture held serves while the file holds its bytes; then the file is decoded anew.
TEST(PreparedPictures_Held, OnlyWhileTheFileHoldsItsBytes)
{
    TempFolder folder;
    const cv::Mat picture = TexturedPicture({300, 200}, 9);
    const std::string path = WritePicture(folder, "foto.bmp", picture);
    PreparedPictures pictures;
    PreparedPicture* shown = pictures.Switch(path);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pictures.Held(path), shown);
    EXPECT_EQ(pictures.Held(folder.Path("altra.bmp")), nullptr);
    ChangeLastByte(path);
    EXPECT_EQ(pictures.Held(path), nullptr);
    shown = pictures.Switch(path);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(SamePixels(shown->picture, picture));
    pictures.Release();
    EXPECT_EQ(pictures.Shown(), nullptr);
    EXPECT_EQ(pictures.Switch(folder.Path("nessuna.bmp")), nullptr);
}

// The plan of the picture shown is started once for each placement it is shown at.
TEST(PreparedPictures_Plan, StartedOncePerPlacement)
{
    TempFolder folder;
    const cv::Mat picture = TexturedPicture({300, 200}, 10);
    const std::string path = WritePicture(folder, "foto.png", picture);
    std::atomic<int> threads{0};
    PreparedPictures pictures([&threads](std::function<void()> work) {
        ++threads;
        return std::thread(std::move(work));
    });
    ASSERT_NE(pictures.Switch(path), nullptr);
    const AreaPlacement area = PlacementFor(picture.size(), kArea.size());
    const AreaPlacement small = PlacementFor(picture.size(), {96, 26});
    for (const AreaPlacement& placement : {area, area, small, small}) {
        pictures.ShownAt(placement);
        pictures.WaitForWorker();
        EXPECT_TRUE(pictures.Prepared());
    }
    EXPECT_EQ(threads, 2);
}

namespace
{

struct TwoQuestions
{
    TempFolder folder;
    cv::Mat now = TexturedPicture({480, 300}, 11);
    cv::Mat next = TexturedPicture({420, 280}, 12);
    std::string nowPath = WritePicture(folder, "ora.png", now);
    std::string nextPath = WritePicture(folder, "dopo.png", next);
    AreaPlacement shownAt = PlacementFor(now.size(), kArea.size());
};

} // namespace

// The next question's picture is wanted while the player still plays the one shown: its
// work waits for the plan of the picture shown, which serves the player's steps, and then
// both are held.
TEST(PreparedPictures_Wanted, WaitsForThePlanOfThePictureShown)
{
    TwoQuestions questions;
    HeldBack held(true);
    PreparedPictures pictures(held.Starter());
    ASSERT_NE(pictures.Switch(questions.nowPath), nullptr);
    pictures.ShownAt(questions.shownAt);
    ASSERT_EQ(held.threads, 1) << "the plan of the picture shown";
    pictures.PrepareAhead(questions.nextPath, kArea);
    EXPECT_EQ(held.threads, 1) << "the work ahead waits its turn";
    held.letGo.set_value();
    pictures.WaitForWorker();
    EXPECT_TRUE(pictures.Prepared()) << "the steps of the question shown keep their plan";
    EXPECT_TRUE(pictures.PreparedAhead(questions.nextPath));
    EXPECT_EQ(held.threads, 3);
    EXPECT_TRUE(pictures.Shown()->grey.empty())
        << "with its plan made, the grey picture goes till a direct step";
    PreparedPicture* shown = pictures.Switch(questions.nextPath);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SamePixels(shown->picture, questions.next));
}

// Once the question shown is answered, its plan goes, made or not, and the work ahead
// starts at once instead of waiting for it.
TEST(PreparedPictures_Wanted, AnAnsweredQuestionLetsTheWorkAheadStart)
{
    TwoQuestions questions;
    HeldBack held(true);
    PreparedPictures pictures(held.Starter());
    ASSERT_NE(pictures.Switch(questions.nowPath), nullptr);
    pictures.ShownAt(questions.shownAt);
    pictures.PrepareAhead(questions.nextPath, kArea);
    // Let go, as giving the plan up waits for its thread.
    held.letGo.set_value();
    pictures.ShownDone();
    EXPECT_GE(held.threads, 2) << "the work ahead started";
    EXPECT_FALSE(pictures.Prepared());
    pictures.WaitForWorker();
    EXPECT_FALSE(pictures.Prepared()) << "the answered question's plan is not made again";
    EXPECT_TRUE(pictures.PreparedAhead(questions.nextPath));
    ASSERT_NE(pictures.Shown(), nullptr) << "its picture stays for a redraw";
    EXPECT_TRUE(SamePixels(pictures.Shown()->picture, questions.now));
}
