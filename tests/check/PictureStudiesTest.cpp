// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayableQuiz.h"

#include <PictureStudies.h>

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
std::vector<unsigned char> PngOf(const cv::Mat& picture)
{
    std::vector<unsigned char> bytes;
    cv::imencode(".png", picture, bytes);
    return bytes;
}

void WriteFile(const fs::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Folder
{
    Folder() : path(fs::temp_directory_path() / ("picture-studies-" + std::to_string(::getpid())))
    {
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};
} // namespace

TEST(PictureStudies_Kept, FoundAgainOnlyForTheSameFileAndBytes)
{
    Folder folder;
    const fs::path file = folder.path / "q.png";
    const std::vector<unsigned char> first = PngOf(QuizPicture(cv::Size(200, 125), 1));
    const std::vector<unsigned char> second = PngOf(QuizPicture(cv::Size(160, 100), 2));
    WriteFile(file, first);
    fs::create_symlink(file, folder.path / "link.png");
    PictureStudies studies(4);
    const auto made = studies.Of(file.string(), first);
    ASSERT_TRUE(made->decoded);
    EXPECT_EQ(made->size, cv::Size(200, 125));
    // The live check's scratch folder reaches the same file through a link.
    EXPECT_EQ(studies.Of((folder.path / "link.png").string(), first), made);
    // The editor's check studies it in the game's area of its desktop: cells of that size.
    const auto inAnotherArea = studies.Of(file.string(), first, cv::Size(413, 238));
    EXPECT_NE(inAnotherArea, made);
    EXPECT_EQ(inAnotherArea->outline.outlineCells[0].size(), cv::Size(413, 238));
    EXPECT_EQ(made->outline.outlineCells[0].size(), kPictureArea);
    // The same file edited, and another file with the same bytes, are studied afresh.
    WriteFile(file, second);
    const auto edited = studies.Of(file.string(), second);
    EXPECT_NE(edited, made);
    EXPECT_EQ(edited->size, cv::Size(160, 100));
    WriteFile(folder.path / "copy.png", first);
    EXPECT_NE(studies.Of((folder.path / "copy.png").string(), first), made);
}

TEST(PictureStudies_Kept, TheLeastRecentlyUsedGoBeyondTheBound)
{
    Folder folder;
    PictureStudies studies(2);
    std::vector<std::shared_ptr<const PictureStudy>> made;
    for (int k = 0; k < 3; ++k) {
        const std::vector<unsigned char> bytes = PngOf(QuizPicture(cv::Size(64, 40), k));
        const fs::path file = folder.path / ("q" + std::to_string(k) + ".png");
        WriteFile(file, bytes);
        made.push_back(studies.Of(file.string(), bytes));
        if (k == 1) // the first used again: the second is now the oldest
            studies.Of((folder.path / "q0.png").string(), PngOf(QuizPicture(cv::Size(64, 40), 0)));
    }
    EXPECT_EQ(studies.Of((folder.path / "q0.png").string(), PngOf(QuizPicture(cv::Size(64, 40), 0))),
              made[0]);
    EXPECT_NE(studies.Of((folder.path / "q1.png").string(), PngOf(QuizPicture(cv::Size(64, 40), 1))),
              made[1]);
}

TEST(PictureStudies_Study, OfBytesNoDecoderReadsKeepsTheDecodersWords)
{
    const std::vector<unsigned char> truncated = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    const PictureStudy study = StudyPicture("/nonexistent/q.jpg", truncated);
    EXPECT_FALSE(study.decoded);
    EXPECT_EQ(study.report.decoder, "JPEG");
    EXPECT_FALSE(study.report.error.empty());
}

// A photo the area averages is revealed once for its study and its start: what comes out
// is what the study and the editor's measure of the start give on their own, a picture
// taken from single pixels the same.
TEST(PictureStudies_Study, OneRevealGivesTheStudyAndTheStartOfTheirOwn)
{
    for (const cv::Size size : {cv::Size(1600, 1000), cv::Size(240, 150)}) {
        SCOPED_TRACE(size);
        cv::Mat picture = QuizPicture(size, 7);
        StepPicture(cv::Size(size.width, size.height / 3), 70).copyTo(picture.rowRange(0, size.height / 3));
        const PictureStudy study = StudyPicture("/nonexistent/q.png", PngOf(picture));
        ASSERT_TRUE(study.decoded);
        const OutlineStudy alone = StudyOutline(picture);
        for (std::size_t i = 0; i < OutlineStudy::kShownAt.size(); ++i)
            EXPECT_EQ(cv::norm(study.outline.outlineCells[i], alone.outlineCells[i], cv::NORM_INF), 0.0)
                << "at " << OutlineStudy::kShownAt[i];
        EXPECT_EQ(cv::norm(study.outline.pictureCell, alone.pictureCell, cv::NORM_INF), 0.0);
        EXPECT_EQ(study.outline.shownShare, alone.shownShare);
        EXPECT_EQ(study.outline.difficulty, alone.difficulty);
        EXPECT_EQ(study.outline.litInAreaAt300, alone.litInAreaAt300);
        const StartMeasure start = MeasureStart(picture, kPictureArea);
        EXPECT_EQ(study.start.firstShownAt, start.firstShownAt);
        EXPECT_EQ(study.start.litAt300, start.litAt300);
        EXPECT_EQ(study.start.litAt0, start.litAt0);
    }
}
