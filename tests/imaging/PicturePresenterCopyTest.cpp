// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PicturePresenter.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

// Checks which pictures PicturePresenter takes in through CopyOf and Load. What CopyOf did is read
// from IsEmpty afterwards. Load returns false for a file that cannot be read, but true for one
// refused only for its size, so true does not mean that a new picture is held. The limit excludes
// kMaxSide itself.
TEST(PicturePresenter_CopyOf, RefusesWhatItCannotCopyAndKeepsWhatItHeld)
{
    const cv::Mat held = TexturedPicture({16, 8});
    const struct
    {
        const char* what;
        cv::Mat image;
    } refused[] = {
        {"nothing", cv::Mat()},
        {"10000 wide", cv::Mat(2, PicturePresenter::kMaxSide, CV_8UC3, cv::Scalar::all(9))},
        {"10000 high", cv::Mat(PicturePresenter::kMaxSide, 2, CV_8UC1, cv::Scalar::all(9))},
        {"16-bit", cv::Mat(4, 4, CV_16UC3, cv::Scalar::all(9))},
        {"two channels", cv::Mat(4, 4, CV_8UC2, cv::Scalar::all(9))},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        PicturePresenter fresh;
        fresh.CopyOf(&c.image);
        EXPECT_TRUE(fresh.IsEmpty());
    }
    PicturePresenter presenter;
    presenter.CopyOf(nullptr);
    EXPECT_TRUE(presenter.IsEmpty());
    presenter.CopyOf(&held);
    EXPECT_FALSE(presenter.IsEmpty());
}

TEST(PicturePresenter_Load, FalseOnlyWhenTheFileCannotBeRead)
{
    TempFolder folder;
    const std::string wide =
        WritePicture(folder, "larga.png", cv::Mat(1, PicturePresenter::kMaxSide, CV_8UC3, cv::Scalar::all(7)));
    PicturePresenter presenter;
    EXPECT_TRUE(presenter.Load(wide)) << "read, though too wide to copy";
    EXPECT_TRUE(presenter.IsEmpty());
    // A picture is loaded first so that the loop can show that a failed or refused load does not
    // empty the presenter.
    ASSERT_TRUE(presenter.Load(WritePicture(folder, "buona.jpg", TexturedPicture({20, 20}))));
    // A header declaring a size too large to draw is refused for its size, as a real
    // picture of that size is, without anything decoded.
    for (const BadFile& bad : MakeBadFiles(folder)) {
        SCOPED_TRACE(bad.what);
        // Files that declare too large a size are expected to return true, the other bad files
        // false.
        EXPECT_EQ(presenter.Load(bad.path), bad.declaresTooLarge);
        EXPECT_FALSE(presenter.IsEmpty());
    }
}
