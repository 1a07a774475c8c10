// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MovedOutline.h"
#include "QuestionOutline.h"

#include "AreaHost.h"
#include "Fixtures.h"
#include "PicturePresenter.h"
#include "RevealPlan.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace
{
// The picture area at a 1920 × 1080 board's full screen, and in the dialog.
const cv::Size kBoardArea(972, 560);
const cv::Size kDialogArea(353, 220);

// Canny at t, its outline in the picture's colours, stretched into the area: worked out
// here, then drawn by a presenter into an area of the size.
cv::Mat ExpectedInArea(const cv::Mat& picture, int threshold, cv::Size area)
{
    AreaHost reference(area);
    const cv::Mat canvas = ExpectedOutline(picture, threshold);
    PicturePresenter presenter;
    presenter.CopyOf(&canvas);
    presenter.DrawToArea(&reference.Area());
    return SurfacePixels(reference.Area()).clone();
}

struct Picture
{
    const char* what;
    std::string path;
};

// A camera's photo, as the board shows its finer detail; and ones that try the other fits.
std::vector<Picture> Pictures(const TempFolder& folder)
{
    std::filesystem::copy_file(SAGOMARIO_DATA_DIR "/Config/cavallo.jpg", folder.Path("cavallo.jpg"));
    return {
        {"bundled photo", folder.Path("cavallo.jpg")},
        {"larger than the board's area: averaged", WritePicture(folder, "grande.png", TexturedPicture({1500, 900}, 3))},
        {"smaller: single pixels", WritePicture(folder, "piccola.png", TexturedPicture({400, 260}, 4))},
    };
}
} // namespace

TEST(MovedOutline_Outline, IsCannyAndTheStretchAtTheAreasSizeAtEveryThresholdAskedLast)
{
    TempFolder folder;
    AreaHost board(kBoardArea);
    for (const Picture& file : Pictures(folder)) {
        SCOPED_TRACE(file.what);
        const cv::Mat picture = cv::imread(file.path, cv::IMREAD_COLOR);
        const AreaPlacement placement = PicturePresenter::PlacementOf(&board.Area(), picture.size());
        // The plan, started first, waits: until it is made, the outline's worker serves.
        std::promise<void> release;
        const std::shared_future<void> planMayRun = release.get_future().share();
        int threads = 0;
        MovedOutline moved([&](std::function<void()> body) {
            if (threads++ > 0)
                return std::thread(std::move(body));
            return std::thread([body = std::move(body), planMayRun] {
                planMayRun.wait();
                body();
            });
        });
        // Let go before the workers are waited for, however the test ends.
        std::shared_ptr<void> letGo(nullptr, [&release](void*) { release.set_value(); });
        for (int t : {300, 150, 20, 0}) {
            SCOPED_TRACE(t);
            // A step asked while another is worked out: only the last one asked is drawn.
            moved.Ask(picture, placement, t == 0 ? 1 : 299);
            moved.Ask(picture, placement, t);
            cv::Mat pixels;
            bool ready = false;
            for (int round = 0; round < 3 && !ready; ++round) {
                moved.WaitForOutline();
                ready = moved.Take(pixels);
            }
            ASSERT_TRUE(ready);
            ASSERT_EQ(moved.Threshold(), t);
            PicturePresenter::DrawFitted(&board.Area(), placement, pixels);
            EXPECT_TRUE(SamePixels(SurfacePixels(board.Area()), ExpectedInArea(picture, t, kBoardArea)));
        }
        letGo.reset();
        moved.WaitForPlan();
        cv::Mat unused;
        moved.Take(unused);
        const std::shared_ptr<RevealPlan> plan = moved.Plan(picture, placement);
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(plan->placement, placement);
        moved.Reset();
        EXPECT_EQ(moved.Plan(picture, placement), nullptr) << "forgotten";
    }
}

// The dialog grows under a question on screen, and shrinks back: the area keeps what it
// had until the outline at its new size is there, exact; the steps after it are the
// plan's for the new placement, exact too.
TEST(QuestionOutline_Moved, AtTheAreasNewSizeExactlyCannyAndTheStretch)
{
    TempFolder folder;
    for (const Picture& file : Pictures(folder)) {
        SCOPED_TRACE(file.what);
        const cv::Mat picture = cv::imread(file.path, cv::IMREAD_COLOR);
        AreaHost host(kDialogArea);
        QuestionOutline outline;
        ASSERT_TRUE(outline.Show(file.path, 300, &host.Area()));
        outline.WaitForWorker();
        ASSERT_TRUE(outline.Prepared());

        host.Dialog().resize(kBoardArea.width + 40, kBoardArea.height + 40);
        host.Area().resize(kBoardArea.width + 4, kBoardArea.height + 4);
        const cv::Mat before = SurfacePixels(host.Area()).clone();
        ASSERT_TRUE(outline.Show(file.path, 150, &host.Area()));
        EXPECT_TRUE(outline.Moving());
        EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), before)) << "nothing drawn on the dialog's thread";
        outline.WaitForWorker();
        EXPECT_FALSE(outline.Moving());
        EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), ExpectedInArea(picture, 150, kBoardArea)));
        for (int t : {300, 20, 0, 150}) {
            SCOPED_TRACE(t);
            ASSERT_TRUE(outline.Show(file.path, t, &host.Area()));
            EXPECT_FALSE(outline.Moving()) << "the plan for the new placement serves";
            EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), ExpectedInArea(picture, t, kBoardArea)));
        }

        host.Area().resize(kDialogArea.width + 4, kDialogArea.height + 4);
        ASSERT_TRUE(outline.Show(file.path, 20, &host.Area()));
        outline.WaitForWorker();
        EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), ExpectedInArea(picture, 20, kDialogArea)))
            << "back at the dialog's size";
    }
}

// The next question prepared for the dialog's old size is prepared again for its new one.
TEST(QuestionOutline_Moved, TheNextQuestionIsPreparedAgainAtTheNewSize)
{
    TempFolder folder;
    const std::string path = WritePicture(folder, "prossima.png", TexturedPicture({1500, 900}, 9));
    AreaHost host(kDialogArea);
    QuestionOutline outline;
    outline.PrepareAhead(path, &host.Area());
    outline.WaitForWorker();
    ASSERT_TRUE(outline.PreparedAhead(path));
    host.Dialog().resize(kBoardArea.width + 40, kBoardArea.height + 40);
    host.Area().resize(kBoardArea.width + 4, kBoardArea.height + 4);
    outline.PrepareAhead(path, &host.Area());
    outline.WaitForWorker();
    ASSERT_TRUE(outline.PreparedAhead(path));
    ASSERT_TRUE(outline.Show(path, 300, &host.Area()));
    EXPECT_TRUE(outline.Prepared()) << "its plan made for the board's area";
}
