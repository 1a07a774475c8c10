// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <OutlinePreview.h>
#include <PictureArea.h>
#include <PictureImport.h>
#include <Thumbnails.h>

#include <Pictures.h>
#include <TempFolder.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Strong shapes over a noisy ground: edges at every threshold.
cv::Mat Photo(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    // The seed is fixed, so within one build the same size gives the same picture. The noise is
    // drawn first and the circles take the numbers that follow.
    cv::RNG random(7);
    random.fill(picture, cv::RNG::UNIFORM, cv::Scalar::all(60), cv::Scalar::all(110));
    cv::GaussianBlur(picture, picture, cv::Size(5, 5), 0);
    // Width 900 gives radii from 46 to 181, as the upper bound is left out; width 5 gives 1 or 2.
    // The added 1 and 2 keep the radius above zero and the range from being empty on tiny
    // pictures.
    for (int i = 0; i < 12; ++i)
        cv::circle(picture, cv::Point(random.uniform(0, size.width), random.uniform(0, size.height)),
                   random.uniform(size.width / 20 + 1, size.width / 5 + 2),
                   cv::Scalar(random.uniform(0, 255), random.uniform(0, 255), random.uniform(0, 255)), -1);
    return picture;
}

} // namespace

// Each outline is worked out twice, by the prepared preview and afresh by ExpectedOutline on the
// whole picture. The two must match once both are laid in the area.
TEST(OutlinePreview_Thresholds, AreTheGamesAreaPixelForPixel)
{
    // Wider than the area (averaged), narrower (single pixels), and its very size.
    for (const cv::Size size : {cv::Size(900, 560), cv::Size(200, 300), kPictureArea}) {
        const cv::Mat picture = Photo(size);
        std::unique_ptr<OutlinePreview> preview =
            OutlinePreview::Prepare(picture, kPictureArea, [] { return true; });
        ASSERT_TRUE(preview);
        // Down the slider and back up, as an author drags it.
        for (const int threshold : {300, 150, 20, 0, 20, 150, 300}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                         std::to_string(threshold));
            // Only the area's rectangle at the top left is compared; cv::Mat throws if the image
            // is smaller than that.
            const cv::Mat shown = preview->At(threshold)(cv::Rect(cv::Point(), kPictureArea));
            EXPECT_TRUE(SamePixels(shown, AsInPictureArea(ExpectedOutline(picture, threshold))));
        }
        EXPECT_TRUE(SamePixels(preview->Full(), AsInPictureArea(picture)));
        // One share for each whole threshold from 0 to 300, both ends included, makes 301.
        EXPECT_EQ(preview->Study().shownShare.size(), 301u);
    }
}

TEST(OutlinePreview_Study, IsTheCheckersCurveAndTheStartMeasure)
{
    // A photo's curve comes from its plan's counts, a small picture's from its own study.
    for (const cv::Size size : {cv::Size(900, 560), cv::Size(200, 300)}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const cv::Mat picture = Photo(size);
        const std::unique_ptr<OutlinePreview> preview =
            OutlinePreview::Prepare(picture, kPictureArea, [] { return true; });
        ASSERT_TRUE(preview);
        // The study made straight from the picture is the reference. The comparisons below allow
        // no tolerance, so both routes must round alike.
        const OutlineStudy study = StudyOutline(picture);
        EXPECT_EQ(preview->Study().shownShare, study.shownShare);
        EXPECT_EQ(preview->Study().firstEdgeAt, study.firstEdgeAt);
        EXPECT_EQ(preview->Study().difficulty, study.difficulty);
        const StartMeasure start = MeasureStart(picture, kPictureArea);
        EXPECT_EQ(preview->Start().firstShownAt, start.firstShownAt);
        EXPECT_EQ(preview->Start().litAt300, start.litAt300);
        EXPECT_EQ(preview->Start().litAt0, start.litAt0);
        // Measuring leaves the preview able to show any threshold.
        EXPECT_TRUE(SamePixels(preview->At(300)(cv::Rect(cv::Point(), kPictureArea)),
                               AsInPictureArea(ExpectedOutline(picture, 300))));
    }
}

TEST(PictureImport_Copies, PutPicturesInUnderNamesTheGameFindsAndNeverTouchTheOriginal)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    // An accent, capitals, spaces and brackets in one name: the copy is expected as
    // caffe-nero-1.png, in plain lower case with hyphens between the words.
    const std::string small = WritePicture(folder, "Caffè Nero (1).PNG", Photo(cv::Size(300, 200)));
    const std::string large = WritePicture(folder, "città.jpg", Photo(cv::Size(2400, 1800)));
    // Taken before the first import, so that the last checks can tell whether an original changed.
    const std::string smallBytes = FileBytes(small);
    const std::string largeBytes = FileBytes(large);

    EXPECT_FALSE(OfferPicture(small).suggested);
    const PictureOffer offer = OfferPicture(large);
    EXPECT_EQ(offer.refusal, "");
    ASSERT_TRUE(offer.suggested);
    EXPECT_EQ(*offer.suggested, *SuggestedSize(cv::Size(2400, 1800)));

    // The order counts, because the copies gather in one Config. The second import of the small
    // picture finds its name taken and gets -2; the reduced copy is citta-ridotta.jpg, so
    // citta.jpg is still free for the last case.
    const struct
    {
        std::string source;
        std::optional<cv::Size> resize;
        std::string name;
    } cases[] = {
        {small, std::nullopt, "caffe-nero-1.png"},
        {small, std::nullopt, "caffe-nero-1-2.png"},
        {large, offer.suggested, "citta-ridotta.jpg"},
        {large, std::nullopt, "citta.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedPicture imported = ImportPicture(c.source, config, c.resize);
        EXPECT_EQ(imported.error, "");
        EXPECT_EQ(imported.name, c.name);
        const cv::Mat copy = cv::imread(config + "/" + imported.name);
        EXPECT_EQ(copy.size(), c.resize ? *c.resize : cv::imread(c.source).size());
    }
    // Equal bytes mean that the file itself was copied: decoding the JPEG and encoding it again
    // would change them.
    EXPECT_EQ(FileBytes(config + "/citta.jpg"), largeBytes);
    EXPECT_EQ(FileBytes(small), smallBytes);
    EXPECT_EQ(FileBytes(large), largeBytes);
}

TEST(PictureImport_Copies, RefuseWhatTheGameCannotShow)
{
    TempFolder folder;
    // A JPEG of 8 × 8 whose frame header declares 8000 × 8000: its bytes could not hold it.
    std::vector<unsigned char> overstated;
    cv::imencode(".jpg", cv::Mat(8, 8, CV_8UC3, cv::Scalar(10, 20, 30)), overstated);
    // The search starts past the two-byte start marker and looks for FF C0, the baseline frame
    // header. Its bound keeps at + 8, the last byte written, inside the buffer.
    for (std::size_t at = 2; at + 9 < overstated.size(); ++at)
        if (overstated[at] == 0xFF && overstated[at + 1] == 0xC0) {
            // After the marker come two bytes of length and one of precision, then height and
            // width, high byte first. 8000 is 31 × 256 + 64, so each pair becomes 31, 64.
            overstated[at + 5] = overstated[at + 7] = 8000 >> 8;
            overstated[at + 6] = overstated[at + 8] = 8000 & 0xFF;
            break;
        }
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.WriteText("note.png", "non è un'immagine"), "formato non riconosciuto"},
        // A drawing the game does not read: told what the editor would take instead.
        {folder.WriteText("disegno.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>"),
         "formato non riconosciuto: il gioco legge BMP, JPEG, PNG, TIFF, PBM/PGM/PPM, Sun raster e JPEG "
         "2000, e "
         "l'editor converte WebP, HEIC/HEIF, GIF e AVIF"},
        {folder.Path("manca.jpg"), "il file non si apre"},
        {folder.Root().string(), "il file non si apre"},
        {folder.WriteBytes("grande.jpg", overstated), "immagine danneggiata: dichiara più"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Searching back from position 0 can match only at the very start, so this is a prefix
        // test and a reason may be cut short.
        EXPECT_EQ(OfferPicture(c.path).refusal.rfind(c.reason, 0), 0u) << OfferPicture(c.path).refusal;
    }
}

TEST(Thumbnails_Box, ATallOrWidePictureStaysInsideTheBox)
{
    TempFolder folder;
    const cv::Size box(Thumbnails::kWidth, Thumbnails::kHeight);
    // At 100 to 1 the short side shrinks to a hundredth of the long one; rounded down to 0 it
    // would give a null image. A picture already smaller than the box, such as 5 × 3, need not be
    // enlarged to fill it.
    for (const cv::Size size :
         {cv::Size(2000, 20), cv::Size(20, 2000), cv::Size(5, 3), cv::Size(1600, 1000)}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The width alone tells the files apart, so the sizes listed above need different widths.
        const std::string path = WritePicture(folder, "p" + std::to_string(size.width) + ".png", Photo(size));
        const QImage thumbnail = ThumbnailOf(QString::fromStdString(path), box.width, box.height);
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_LE(thumbnail.width(), box.width);
        EXPECT_LE(thumbnail.height(), box.height);
        // The picture fills the box along one side, keeping its shape.
        EXPECT_TRUE(thumbnail.width() == box.width || thumbnail.height() == box.height ||
                    (size.width <= box.width && size.height <= box.height));
    }
}
