// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameWindow.h"

#include <ContactSheet.h>
#include <FolderCheck.h>
#include <OutlineStudy.h>
#include <PictureArea.h>
#include <PictureReader.h>
#include <resource.h>

#include <QImage>

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace SheetLayout;

namespace
{
const fs::path kBundled = fs::path(SAGOMARIO_DATA_DIR);

// The bundled quiz, checked and drawn once for all the tests of this file.
struct Drawn
{
    FolderCheck check = CheckFolder(kBundled.string());
    QImage sheet = DrawContactSheet(check, "Sagomario · data/Config");
};

const Drawn& BundledSheet()
{
    static const Drawn drawn;
    return drawn;
}

cv::Mat Region(const QImage& sheet, int x, int y, cv::Size size)
{
    return ToMat(sheet.copy(x, y, size.width, size.height));
}

bool Same(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

// Pixels of exactly this colour in the region.
int PixelsOf(const cv::Mat& region, const cv::Vec3b& colour)
{
    int count = 0;
    for (auto pixel = region.begin<cv::Vec3b>(); pixel != region.end<cv::Vec3b>(); ++pixel)
        count += *pixel == colour;
    return count;
}
} // namespace

TEST(ContactSheet_BundledQuiz, HasOneRowPerQuestionAtItsSize)
{
    const Drawn& drawn = BundledSheet();
    ASSERT_EQ(drawn.check.questions.size(), 10u);
    const int width = CellX(5) + kAnswersWidth + kGap + kPlotWidth + kMargin;
    const int height = RowY(9) + kPictureArea.height + kMargin;
    EXPECT_EQ(drawn.sheet.size(), QSize(width, height));
    for (std::size_t r = 0; r < drawn.check.questions.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const QuestionRow& row = drawn.check.questions[r];
        ASSERT_TRUE(row.outline.has_value());
        for (int c = 0; c < 5; ++c) {
            const cv::Mat& cell = c < 4 ? row.outline->outlineCells[std::size_t(c)] : row.outline->pictureCell;
            EXPECT_TRUE(Same(Region(drawn.sheet, CellX(c), RowY(int(r)), kPictureArea), cell)) << "cell " << c;
        }
    }
}

TEST(ContactSheet_BundledQuiz, MarksTheRightAnswerOnlyAndPlotsEveryCurve)
{
    const Drawn& drawn = BundledSheet();
    const cv::Vec3b rightInk(55, 125, 20);
    const cv::Vec3b curveInk(20, 80, 200);
    for (std::size_t r = 0; r < drawn.check.questions.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const QuestionRow& row = drawn.check.questions[r];
        ASSERT_GE(row.rightAnswer, 0);
        for (int i = 0; i < 3; ++i) {
            const cv::Mat line = Region(drawn.sheet, CellX(5), RowY(int(r)) + 24 + 40 * i, cv::Size(kAnswersWidth, 30));
            EXPECT_EQ(PixelsOf(line, rightInk) > 0, i == row.rightAnswer) << "answer " << i + 1;
        }
        const cv::Mat plot = Region(drawn.sheet, CellX(5) + kAnswersWidth + kGap, RowY(int(r)),
                                    cv::Size(kPlotWidth, kPictureArea.height));
        EXPECT_GT(PixelsOf(plot, curveInk), 100);
    }
}

// The sheet's outline cells are what the player sees. The dialog's area follows its font,
// so the dialog draws the first question of the same folder at its own size, at the start
// and once the slider is moved to 100, and the sheet's outline at that size must match
// the dialog's to the pixel, while at the sheet's size it must be the sheet's cell.
TEST(ContactSheet_BundledQuiz, OutlineCellsAreTheDialogsOwnDrawing)
{
    const Drawn& drawn = BundledSheet();
    const cv::Mat picture = ReadPicture((kBundled / "Config" / "foto" / "gatto.jpg").string());
    ASSERT_FALSE(picture.empty());
    GameWindow game;
    fs::copy(kBundled / "Config", game.Folder().Config(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    game.Click(IDC_BTN_START);
    const struct
    {
        int threshold;
        int cell;
    } shown[] = {{300, 0}, {100, 2}};
    for (const auto& at : shown) {
        SCOPED_TRACE("at " + std::to_string(at.threshold));
        game.MoveSlider(at.threshold);
        EXPECT_TRUE(Same(game.AreaPixels(IDC_PICTURE), OutlineInArea(picture, at.threshold, game.PictureAreaSize())));
        EXPECT_TRUE(Same(Region(drawn.sheet, CellX(at.cell), RowY(0), kPictureArea),
                         OutlineInArea(picture, at.threshold, kPictureArea)));
    }
}
