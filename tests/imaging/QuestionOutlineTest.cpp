// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuestionOutline.h"

#include "AreaHost.h"
#include "Fixtures.h"
#include "PicturePresenter.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <thread>

namespace
{

const cv::Size kPictureArea(353, 220);

// What the direct way puts into an area: the canvas of the outline, drawn by a presenter.
cv::Mat DirectOutline(const cv::Mat& picture, int threshold, AreaHost& reference)
{
    const cv::Mat canvas = ExpectedOutline(picture, threshold);
    PicturePresenter presenter;
    presenter.CopyOf(&canvas);
    presenter.DrawToArea(&reference.Area());
    return SurfacePixels(reference.Area()).clone();
}

// The picture as its bitmap reads after its last byte changed: bitmap rows run from the
// bottom up, without padding at the widths used here, so that byte is the top right
// pixel's red.
cv::Mat WithLastByteChanged(const cv::Mat& picture)
{
    cv::Mat changed = picture.clone();
    changed.at<cv::Vec3b>(0, picture.cols - 1)[2] ^= 0xFF;
    return changed;
}

void ChangeLastByte(const std::string& path, const cv::Mat& picture)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(-1, std::ios::end);
    file.put(char(picture.at<cv::Vec3b>(0, picture.cols - 1)[2] ^ 0xFF));
}

std::string Copied(const TempFolder& folder, const std::string& name, const std::string& from)
{
    std::filesystem::copy_file(from, folder.Path(name));
    return folder.Path(name);
}

struct Photo
{
    const char* what;
    std::string path;
};

std::vector<Photo> Photos(const TempFolder& folder)
{
    return {
        {"bundled photo", Copied(folder, "cavallo.jpg", SAGOMARIO_DATA_DIR "/Config/cavallo.jpg")},
        {"bundled photo of a cat", Copied(folder, "gatto.jpg", SAGOMARIO_DATA_DIR "/Config/foto/gatto.jpg")},
        {"narrower and taller: single pixels", WritePicture(folder, "alta.png", TexturedPicture({200, 300}, 4))},
        {"the area's own size", WritePicture(folder, "pari.png", TexturedPicture(kPictureArea, 5))},
        {"wider and lower: averaged, rows repeated", WritePicture(folder, "bassa.png", TexturedPicture({700, 90}, 6))},
    };
}

// One picture file in a folder of its own, an area to show it in, and one for the direct
// way's outline.
struct OnePictureFile
{
    explicit OnePictureFile(cv::Size size = {400, 260}, unsigned seed = 8)
        : picture(TexturedPicture(size, seed)), path(WritePicture(folder, "foto.png", picture))
    {
    }
    // Whether the area shows the direct way's outline at t.
    bool Shows(int t) { return SamePixels(SurfacePixels(host.Area()), DirectOutline(picture, t, reference)); }

    TempFolder folder;
    AreaHost host{kPictureArea};
    AreaHost reference{kPictureArea};
    cv::Mat picture;
    std::string path;
};

} // namespace

// Every threshold on the two photos; on the pictures that try the other fits, a few.
std::vector<int> Thresholds(std::size_t photo)
{
    if (photo < 2) {
        std::vector<int> all;
        for (int t = 0; t <= 300; ++t)
            all.push_back(t);
        return all;
    }
    return {0, 1, 2, 5, 10, 20, 40, 80, 150, 299, 300};
}

class QuestionOutline_EveryStep : public testing::TestWithParam<std::size_t>
{
};

TEST_P(QuestionOutline_EveryStep, LandsAsTheDirectOutline)
{
    TempFolder folder;
    AreaHost host(kPictureArea);
    AreaHost reference(kPictureArea);
    const Photo photo = Photos(folder)[GetParam()];
    SCOPED_TRACE(photo.what);
    const cv::Mat picture = cv::imread(photo.path, cv::IMREAD_COLOR);
    ASSERT_FALSE(picture.empty());
    const std::vector<int> thresholds = Thresholds(GetParam());
    std::map<int, cv::Mat> expected;
    for (int t : thresholds)
        expected[t] = DirectOutline(picture, t, reference);

    QuestionOutline outline;
    ASSERT_TRUE(outline.Show(photo.path, 300, &host.Area()));
    EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), expected[300])) << "the first, direct";
    outline.WaitForWorker();
    // Down one step at a time, up again in strides, then jumps.
    std::vector<int> steps(thresholds.rbegin(), thresholds.rend());
    for (std::size_t i = 1; i < thresholds.size(); i += thresholds.size() > 50 ? 7 : 1)
        steps.push_back(thresholds[i]);
    std::mt19937 random(11);
    for (int jump = 0; jump < 40; ++jump)
        steps.push_back(thresholds[random() % thresholds.size()]);
    for (int t : steps) {
        ASSERT_TRUE(outline.Show(photo.path, t, &host.Area()));
        ASSERT_TRUE(SamePixels(SurfacePixels(host.Area()), expected[t])) << "at " << t;
    }
    EXPECT_TRUE(outline.Prepared());
}

// The two bundled photos at every threshold, then the other fits.
INSTANTIATE_TEST_SUITE_P(Pictures, QuestionOutline_EveryStep, testing::Range<std::size_t>(0, 5));

TEST(QuestionOutline_Exactness, DirectWayLandsAsTheDirectOutline)
{
    TempFolder folder;
    AreaHost host(kPictureArea);
    AreaHost reference(kPictureArea);
    for (const Photo& photo : Photos(folder)) {
        SCOPED_TRACE(photo.what);
        const cv::Mat picture = cv::imread(photo.path, cv::IMREAD_COLOR);
        for (int t : Thresholds(2)) {
            // A fresh one draws its first outline the direct way.
            QuestionOutline outline;
            ASSERT_TRUE(outline.Show(photo.path, t, &host.Area()));
            ASSERT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(picture, t, reference)))
                << "at " << t;
        }
    }
}

TEST(QuestionOutline_Content, AChangedFileShowsAsItIsNowAtTheNextShowing)
{
    const cv::Mat first = TexturedPicture({480, 300}, 1);
    const cv::Mat second = TexturedPicture({480, 300}, 2);
    const cv::Mat smaller = TexturedPicture({150, 100}, 3);
    const cv::Mat lastByte = WithLastByteChanged(first);
    struct Case
    {
        const char* what;
        std::function<void(const TempFolder&, const std::string&)> change;
        const cv::Mat* now; // nullptr: unreadable
    } cases[] = {
        {"replaced by another picture of another size",
         [&](const TempFolder& folder, const std::string&) { WritePicture(folder, "nuova.bmp", smaller);
             std::filesystem::rename(folder.Path("nuova.bmp"), folder.Path("foto.bmp")); },
         &smaller},
        {"rewritten in place, same size and same time stamps",
         [&](const TempFolder&, const std::string& path) {
             const auto stamp = std::filesystem::last_write_time(path);
             std::vector<uchar> bytes;
             cv::imencode(".bmp", second, bytes);
             ASSERT_EQ(bytes.size(), std::filesystem::file_size(path));
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
             file.close();
             std::filesystem::last_write_time(path, stamp);
         },
         &second},
        {"only its last byte changed",
         [&](const TempFolder&, const std::string& path) { ChangeLastByte(path, first); }, &lastByte},
        {"removed", [](const TempFolder&, const std::string& path) { std::filesystem::remove(path); }, nullptr},
        {"cut short",
         [](const TempFolder&, const std::string& path) { std::filesystem::resize_file(path, 40); }, nullptr},
    };
    AreaHost host(kPictureArea);
    AreaHost reference(kPictureArea);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder folder;
        const std::string path = WritePicture(folder, "foto.bmp", first);
        QuestionOutline outline;
        ASSERT_TRUE(outline.Show(path, 300, &host.Area()));
        outline.WaitForWorker();
        ASSERT_TRUE(outline.Show(path, 90, &host.Area()));
        ASSERT_TRUE(outline.Prepared());
        ASSERT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(first, 90, reference)));

        test.change(folder, path);
        DisplayAreas::Blank(&reference.Area());
        const cv::Mat untouched = SurfacePixels(reference.Area()).clone();
        DisplayAreas::Blank(&host.Area());
        if (test.now == nullptr) {
            EXPECT_FALSE(outline.Show(path, 60, &host.Area()));
            EXPECT_EQ(outline.Picture(), nullptr);
            EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), untouched)) << "nothing drawn";
            continue;
        }
        for (int t : {60, 60, 200, 0}) {
            ASSERT_TRUE(outline.Show(path, t, &host.Area()));
            EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(*test.now, t, reference)))
                << "at " << t;
            outline.WaitForWorker();
            // The worker starts again for the new picture and serves the steps after.
            EXPECT_TRUE(outline.Prepared()) << "after " << t;
        }
        ASSERT_NE(outline.Picture(), nullptr);
        EXPECT_TRUE(SamePixels(*outline.Picture(), *test.now));
    }
}

TEST(QuestionOutline_Release, DropsThePictureAndReadsAnewAfter)
{
    OnePictureFile file;
    QuestionOutline outline;
    ASSERT_TRUE(outline.Show(file.path, 300, &file.host.Area()));
    // Released while the worker may still be at work.
    outline.Release();
    outline.Release();
    EXPECT_EQ(outline.Picture(), nullptr);
    EXPECT_FALSE(outline.Prepared());
    ASSERT_TRUE(outline.Show(file.path, 10, &file.host.Area()));
    EXPECT_TRUE(file.Shows(10));
    // Released once its plan is in use, the same picture gets a plan again.
    outline.WaitForWorker();
    ASSERT_TRUE(outline.Prepared());
    outline.Release();
    EXPECT_FALSE(outline.Prepared());
    ASSERT_TRUE(outline.Show(file.path, 40, &file.host.Area()));
    EXPECT_TRUE(file.Shows(40));
    outline.WaitForWorker();
    EXPECT_TRUE(outline.Prepared());
    ASSERT_TRUE(outline.Show(file.path, 41, &file.host.Area()));
    EXPECT_TRUE(file.Shows(41));
}

// The next question worked out ahead serves its first showing only when the catalogue
// still names its file and the file still holds the bytes it was worked out from.
TEST(QuestionOutline_Ahead, UsedWhenUnchangedAndDroppedOtherwise)
{
    const cv::Mat first = TexturedPicture({480, 300}, 1);
    const cv::Mat lastByte = WithLastByteChanged(first);
    const cv::Mat other = TexturedPicture({520, 310}, 6);
    struct Case
    {
        const char* what;
        std::function<void(const std::string& path)> change;
        const char* shown; // the name the catalogue names now
        const cv::Mat* now;
        bool used;
    } cases[] = {
        {"unchanged", [](const std::string&) {}, "foto.bmp", &first, true},
        {"its last byte changed", [&](const std::string& path) { ChangeLastByte(path, first); }, "foto.bmp",
         &lastByte, false},
        {"the catalogue names another picture", [](const std::string&) {}, "altra.bmp", &other, false},
    };
    AreaHost host(kPictureArea);
    AreaHost reference(kPictureArea);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder folder;
        const std::string path = WritePicture(folder, "foto.bmp", first);
        WritePicture(folder, "altra.bmp", other);
        QuestionOutline outline;
        outline.PrepareAhead(path, &host.Area());
        outline.WaitForWorker();
        ASSERT_TRUE(outline.PreparedAhead(path));
        EXPECT_EQ(outline.Picture(), nullptr) << "nothing shown yet";

        test.change(path);
        ASSERT_TRUE(outline.Show(folder.Path(test.shown), 300, &host.Area()));
        EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(*test.now, 300, reference)));
        EXPECT_EQ(outline.Prepared(), test.used) << "the steps served at once";
        EXPECT_FALSE(outline.PreparedAhead(path)) << "taken or dropped";
        ASSERT_NE(outline.Picture(), nullptr);
        EXPECT_TRUE(SamePixels(*outline.Picture(), *test.now));
        for (int t : {299, 120, 0, 300}) {
            ASSERT_TRUE(outline.Show(folder.Path(test.shown), t, &host.Area()));
            EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(*test.now, t, reference))) << "at " << t;
        }
    }
}

// Work ahead not ready for its question's showing: the showing goes the direct way, and
// the work, once done, serves the steps if it read the bytes the showing read; otherwise
// it waits for the next showing, which finds the file's new bytes in it.
TEST(QuestionOutline_Ahead, LateWorkServesTheStepsOfTheSameBytes)
{
    const cv::Mat first = TexturedPicture({480, 300}, 2);
    const cv::Mat lastByte = WithLastByteChanged(first);
    AreaHost host(kPictureArea);
    AreaHost reference(kPictureArea);
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "the file changed before the worker read it" : "unchanged");
        TempFolder folder;
        const std::string path = WritePicture(folder, "foto.bmp", first);
        // The worker's thread starts its work only when let go.
        std::promise<void> letGo;
        std::shared_future<void> go = letGo.get_future().share();
        QuestionOutline outline([go](std::function<void()> work) {
            return std::thread([go, work = std::move(work)] {
                go.wait();
                work();
            });
        });
        outline.PrepareAhead(path, &host.Area());
        // No ASSERT before the worker is let go: the outline's end waits for its thread.
        EXPECT_TRUE(outline.Show(path, 300, &host.Area()));
        EXPECT_FALSE(outline.Prepared());
        if (changed)
            ChangeLastByte(path, first);
        letGo.set_value();
        outline.WaitForWorker();
        EXPECT_EQ(outline.Prepared(), !changed);
        EXPECT_EQ(outline.PreparedAhead(path), changed);
        const cv::Mat& now = changed ? lastByte : first;
        for (int t : {120, 0, 300}) {
            ASSERT_TRUE(outline.Show(path, t, &host.Area()));
            EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(now, t, reference)))
                << "at " << t;
        }
        EXPECT_TRUE(outline.Prepared());
    }
}

// A showing that comes after the next question's picture is decoded ahead but before its
// plan is made takes that picture as it is, and the plan, once made, is that picture's:
// it serves the steps with no plan made again.
TEST(QuestionOutline_Ahead, AShowingBeforeThePlanTakesThePictureAndLaterItsPlan)
{
    OnePictureFile file({480, 300}, 7);
    std::atomic<int> threads{0};
    std::promise<void> letGo;
    std::shared_future<void> go = letGo.get_future().share();
    // The first thread (the picture) runs at once; the ones after it wait to be let go.
    QuestionOutline outline([&threads, go](std::function<void()> work) {
        const bool first = threads++ == 0;
        return std::thread([first, go, work = std::move(work)] {
            if (!first)
                go.wait();
            work();
        });
    });
    outline.PrepareAhead(file.path, &file.host.Area());
    // Taken as the dialog takes it, on the worker's message: here, until the plan starts.
    for (int i = 0; i < 30000 && threads < 2; ++i) {
        outline.TakeWorkersResult();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(threads, 2) << "the plan starts once the picture is taken";
    EXPECT_FALSE(outline.PreparedAhead(file.path)) << "no plan yet";
    EXPECT_TRUE(outline.Show(file.path, 300, &file.host.Area()));
    EXPECT_TRUE(file.Shows(300));
    EXPECT_FALSE(outline.Prepared());
    letGo.set_value();
    outline.WaitForWorker();
    EXPECT_TRUE(outline.Prepared());
    for (int t : {200, 0}) {
        ASSERT_TRUE(outline.Show(file.path, t, &file.host.Area()));
        EXPECT_TRUE(file.Shows(t)) << "at " << t;
    }
    outline.WaitForWorker();
    EXPECT_EQ(threads, 2) << "no plan made again";
}

// Preparing ahead while a question is on screen leaves the question as it is, and the
// question's own plan gives way to it; a Release keeps what is prepared.
TEST(QuestionOutline_Ahead, LeavesTheQuestionOnScreenAsItIs)
{
    TempFolder folder;
    AreaHost host(kPictureArea);
    AreaHost reference(kPictureArea);
    const cv::Mat now = TexturedPicture({400, 260}, 3);
    const cv::Mat next = TexturedPicture({410, 250}, 4);
    const std::string nowPath = WritePicture(folder, "ora.png", now);
    const std::string nextPath = WritePicture(folder, "dopo.png", next);
    QuestionOutline outline;
    ASSERT_TRUE(outline.Show(nowPath, 300, &host.Area()));
    outline.PrepareAhead(nextPath, &host.Area());
    ASSERT_TRUE(outline.Show(nowPath, 150, &host.Area()));
    EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(now, 150, reference)));
    outline.WaitForWorker();
    EXPECT_TRUE(outline.PreparedAhead(nextPath));
    outline.Release();
    EXPECT_TRUE(outline.PreparedAhead(nextPath));
    ASSERT_TRUE(outline.Show(nextPath, 300, &host.Area()));
    EXPECT_TRUE(outline.Prepared());
    EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(next, 300, reference)));
}

// Where no thread can be made, every step is made the direct way, exactly, and the
// preparation ahead is simply not done.
TEST(QuestionOutline_NoThread, EveryStepTheDirectWay)
{
    OnePictureFile file;
    int attempts = 0;
    QuestionOutline outline([&attempts](std::function<void()>) -> std::thread {
        ++attempts;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    outline.PrepareAhead(file.path, &file.host.Area());
    EXPECT_FALSE(outline.PreparedAhead(file.path));
    for (int t : {300, 200, 200, 50, 0, 300}) {
        ASSERT_TRUE(outline.Show(file.path, t, &file.host.Area()));
        EXPECT_TRUE(file.Shows(t)) << "at " << t;
        outline.WaitForWorker();
        EXPECT_FALSE(outline.Prepared());
    }
    EXPECT_EQ(attempts, 2) << "once ahead, once for the picture shown";
}

// Prepared for an area that has since changed size (a dialog not yet laid out, or
// maximised): the picture still serves, and the steps get a plan of their own.
TEST(QuestionOutline_Ahead, AnAreaOfAnotherSizeGetsItsOwnPlan)
{
    OnePictureFile file({500, 330}, 12);
    AreaHost small({96, 26});
    QuestionOutline outline;
    outline.PrepareAhead(file.path, &small.Area());
    outline.WaitForWorker();
    ASSERT_TRUE(outline.PreparedAhead(file.path));
    ASSERT_TRUE(outline.Show(file.path, 300, &file.host.Area()));
    EXPECT_TRUE(file.Shows(300));
    EXPECT_FALSE(outline.Prepared());
    outline.WaitForWorker();
    EXPECT_TRUE(outline.Prepared());
    for (int t : {250, 30, 0}) {
        ASSERT_TRUE(outline.Show(file.path, t, &file.host.Area()));
        EXPECT_TRUE(file.Shows(t)) << "at " << t;
    }
}

// The whole picture drawn from the worker's work lands as a presenter draws it, in
// every fit; before that work is there, nothing is drawn and a presenter must do it.
TEST(QuestionOutline_Whole, LandsAsThePresenterDrawsThePicture)
{
    TempFolder folder;
    AreaHost host(kPictureArea);
    AreaHost reference(kPictureArea);
    for (const Photo& photo : Photos(folder)) {
        SCOPED_TRACE(photo.what);
        const cv::Mat picture = cv::imread(photo.path, cv::IMREAD_COLOR);
        PicturePresenter presenter;
        presenter.CopyOf(&picture);
        presenter.DrawToArea(&reference.Area());
        const cv::Mat expected = SurfacePixels(reference.Area()).clone();

        QuestionOutline outline;
        EXPECT_FALSE(outline.ShowWhole(&host.Area())) << "nothing shown yet";
        ASSERT_TRUE(outline.Show(photo.path, 300, &host.Area()));
        const cv::Mat outlined = SurfacePixels(host.Area()).clone();
        outline.WaitForWorker();
        ASSERT_TRUE(outline.Prepared());
        ASSERT_TRUE(outline.ShowWhole(&host.Area()));
        EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), expected));
        ASSERT_TRUE(outline.Show(photo.path, 300, &host.Area()));
        EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), outlined)) << "the outline again after it";
    }
}
