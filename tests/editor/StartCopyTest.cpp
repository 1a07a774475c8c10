// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <ImportFormats.h>
#include <PictureArea.h>
#include <PictureReader.h>
#include <StartCopy.h>

#include <Pictures.h>
#include <TempFolder.h>

#include <opencv2/imgproc.hpp>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Bold shapes softened as by a lens: at full size no edge is steep enough for 300.
cv::Mat SoftPhoto(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar(0, 0, 0));
    cv::ellipse(picture, cv::Point(size.width / 2, size.height / 2),
                cv::Size(size.width / 4, size.height / 3), 20, 0, 360, cv::Scalar(255, 255, 255), -1);
    cv::rectangle(picture, cv::Rect(size.width / 10, size.height / 10, size.width / 5, size.height / 5),
                  cv::Scalar(40, 200, 250), -1);
    cv::GaussianBlur(picture, picture, cv::Size(0, 0), 2.0);
    return picture;
}
} // namespace

TEST(StartCopy_Make, WritesACopyThatShowsMoreAtTheStartAndLeavesTheSourceAlone)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    // A photo of a size the area suits; camera originals far larger than the area, whose
    // copy is reduced to the size the checker suggests: one dull, and one whose bold
    // shapes only the lens has softened, which the reduction alone brings out.
    const struct
    {
        std::string name;
        cv::Mat picture;
        std::string copy;
        cv::Size copySize;
    } cases[] = {
        {"Cavallo grigio.jpg", DullPhoto({700, 500}), "cavallo-grigio-contrasto.jpg", {700, 500}},
        {"Nebbia.jpg", DullPhoto({2000, 1500}), "nebbia-contrasto.jpg", *SuggestedSize({2000, 1500})},
        {"Sfocata.jpg", SoftPhoto({2000, 1500}), "sfocata-ridotta.jpg", *SuggestedSize({2000, 1500})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = WritePicture(folder, c.name, c.picture);
        const std::string before = FileBytes(source);
        const StartMeasure original = MeasureStart(ReadPicture(source));
        ASSERT_TRUE(original.StartsBlack());

        const StartCopy copy = MakeStartCopy(source, config);
        ASSERT_EQ(copy.error, "");
        EXPECT_EQ(copy.name, c.copy);
        const cv::Mat adjusted = ReadPicture(config + "/" + copy.name);
        EXPECT_EQ(adjusted.size(), c.copySize);
        const StartMeasure after = MeasureStart(adjusted);
        EXPECT_GT(after.litAt300, original.litAt300);
        EXPECT_FALSE(after.StartsBlack());
        EXPECT_TRUE(FileBytes(source) == before) << "the source was changed";
    }
}

TEST(StartCopy_Make, MakesNothingForAPictureThatAlreadyShows)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    cv::Mat sharp(300, 400, CV_8UC3, cv::Scalar(0, 0, 0));
    cv::rectangle(sharp, cv::Rect(100, 80, 200, 140), cv::Scalar(255, 255, 255), -1);
    const StartCopy copy = MakeStartCopy(WritePicture(folder, "netta.png", sharp), config);
    EXPECT_EQ(copy.name, "");
    EXPECT_NE(copy.error, "");
    EXPECT_TRUE(fs::is_empty(config));
}
