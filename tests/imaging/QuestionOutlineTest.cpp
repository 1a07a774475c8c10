#include "QuestionOutline.h"

#include "AreaHost.h"
#include "Fixtures.h"
#include "PicturePresenter.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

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
        for (int t : {60, 60, 200}) {
            ASSERT_TRUE(outline.Show(path, t, &host.Area()));
            EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(*test.now, t, reference)))
                << "at " << t;
            outline.WaitForWorker();
        }
        ASSERT_NE(outline.Picture(), nullptr);
        EXPECT_TRUE(SamePixels(*outline.Picture(), *test.now));
    }
}

TEST(QuestionOutline_Release, DropsThePictureAndReadsAnewAfter)
{
    TempFolder folder;
    AreaHost host(kPictureArea);
    AreaHost reference(kPictureArea);
    const cv::Mat picture = TexturedPicture({400, 260}, 8);
    const std::string path = WritePicture(folder, "foto.png", picture);
    QuestionOutline outline;
    ASSERT_TRUE(outline.Show(path, 300, &host.Area()));
    // Released while the worker may still be at work.
    outline.Release();
    outline.Release();
    EXPECT_EQ(outline.Picture(), nullptr);
    EXPECT_FALSE(outline.Prepared());
    ASSERT_TRUE(outline.Show(path, 10, &host.Area()));
    EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), DirectOutline(picture, 10, reference)));
}
