// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <ImportDecoders.h>
#include <ImportFormats.h>
#include <PictureArea.h>
#include <PictureImport.h>
#include <PictureReader.h>

#include <CraftedPictures.h>
#include <Fixtures.h>
#include <PictureGate.h>
#include <PictureVariants.h>
#include <Pictures.h>
#include <TempFolder.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// A portrait phone photo, as the camera meant it to be seen: a gradient with a block in
// its top left corner, so that any turn or mirror shows.
cv::Mat UprightPhoto(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    // In BGR order, blue climbs from 40 at the left edge to 189 at the right and green grows
    // downwards from 60. At 320 columns, x = 160 gives a blue of 40 + 150 * 160 / 320 = 115.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            picture.at<cv::Vec3b>(y, x) =
                cv::Vec3b(uchar(40 + 150 * x / size.width), uchar(60 + 120 * y / size.height), 90);
    cv::rectangle(picture, cv::Rect(0, 0, size.width / 3, size.height / 4), cv::Scalar(250, 250, 250), -1);
    return picture;
}

// What a camera stores for a picture that an orientation tag asks to be turned upright.
cv::Mat StoredFor(int orientation, const cv::Mat& upright)
{
    cv::Mat stored;
    // Each case applies the inverse of the turn its tag asks a viewer to make. Mirrors, half turns
    // and transposes undo themselves; only 6 and 8 need the opposite rotation.
    switch (orientation) {
    case 2:
        cv::flip(upright, stored, 1);
        break;
    case 3:
        cv::rotate(upright, stored, cv::ROTATE_180);
        break;
    case 4:
        cv::flip(upright, stored, 0);
        break;
    case 5:
        cv::transpose(upright, stored);
        break;
    // Tag 6 asks for a quarter turn clockwise, so the stored pixels are turned counterclockwise:
    // 1500 × 2000 upright is stored as 2000 × 1500.
    case 6:
        cv::rotate(upright, stored, cv::ROTATE_90_COUNTERCLOCKWISE);
        break;
    // A transpose followed by a half turn mirrors the picture across its other diagonal, from top
    // right to bottom left.
    case 7:
        cv::transpose(upright, stored);
        cv::rotate(stored, stored, cv::ROTATE_180);
        break;
    case 8:
        cv::rotate(upright, stored, cv::ROTATE_90_CLOCKWISE);
        break;
    // Tag 1 lands here. The clone gives the caller pixels of its own, where plain assignment would
    // share those of the upright picture.
    default:
        stored = upright.clone();
        break;
    }
    return stored;
}

// Gives 0 only for identical pictures. A wrong size, including the empty result of a failed read,
// gives 255, which exceeds every tolerance used here and avoids a subtraction that would throw.
double MeanDifference(const cv::Mat& a, const cv::Mat& b)
{
    if (a.size() != b.size())
        return 255.0;
    // Subtracting both ways makes a difference of either sign count; the three channel means are
    // then averaged into one figure.
    const cv::Scalar mean = cv::mean(cv::abs(a - b) + cv::abs(b - a));
    return (mean[0] + mean[1] + mean[2]) / 3.0;
}

// Runs one of the generators the tests make files with; the paths are the test's own.
void Generate(const std::string& command)
{
    // The shell splits the command at spaces, so paths must contain none. A missing tool also
    // gives a nonzero status. The assertion returns from this helper only, not from the test that
    // called it.
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

// The encoder makes no picture as wide as the game's limit, so a small one is made and its
// declared width (the "ispe" box: version and flags, then width and height) set to 12000.
void WideHeic(const TempFolder& folder, const std::string& path)
{
    Generate("heif-enc -q 50 " +
             WritePicture(folder, "piccola.png", cv::Mat(48, 64, CV_8UC3, cv::Scalar::all(90))) + " -o " +
             path);
    std::string bytes = FileBytes(path);
    // The search stops at the four letters of the box type; these and the four bytes after them
    // put the width at box + 8.
    const std::size_t box = bytes.find("ispe");
    ASSERT_NE(box, std::string::npos);
    // Big-endian, as the box stores it: 0x2EE0 is 46 * 256 + 224 = 12000. Four bytes replace four,
    // so no size or offset elsewhere in the file shifts.
    const unsigned char wide[] = {0, 0, 0x2E, 0xE0};
    bytes.replace(box + 8, 4, reinterpret_cast<const char*>(wide), 4);
    folder.WriteText(fs::path(path).filename().string(), bytes);
}

// A graphic of few flat colours and a photo-like picture, as PNG files to convert from.
cv::Mat Graphic(cv::Size size)
{
    // Shapes are drawn without smoothed edges, so only three colours occur. They fit a GIF palette
    // exactly, which lets the lossless cases demand a difference of 0.
    cv::Mat picture(size, CV_8UC3, cv::Scalar(255, 255, 255));
    cv::circle(picture, cv::Point(size.width / 2, size.height / 2), size.height / 3, cv::Scalar(0, 0, 200),
               -1);
    cv::rectangle(picture, cv::Rect(5, 5, size.width / 4, size.height / 4), cv::Scalar(200, 120, 0), -1);
    return picture;
}
} // namespace

// Each tagged file is imported twice, once at the offered size and once whole, and both copies are
// compared with the upright picture that never went through a tag.
TEST(ImportFormats_Orientation, EveryTagGivesAnUprightCopyOfTheOfferedSize)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    const cv::Mat upright = UprightPhoto(cv::Size(1500, 2000));
    const std::optional<cv::Size> expected = SuggestedSize(upright.size());
    ASSERT_TRUE(expected);
    // A portrait suggestion exposes swapped sides, because tags 5 to 8 store this picture as
    // landscape.
    ASSERT_GT(expected->height, expected->width);
    cv::Mat reference;
    cv::resize(upright, reference, *expected, 0, 0, cv::INTER_AREA);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        std::vector<unsigned char> jpeg;
        // Quality 95 keeps the encoding loss well below the tolerance of 4, so a failure points to
        // orientation or size.
        cv::imencode(".jpg", StoredFor(orientation, upright), jpeg, {cv::IMWRITE_JPEG_QUALITY, 95});
        const std::string source = folder.WriteBytes("foto-" + std::to_string(orientation) + ".jpg",
                                                     JpegWithOrientation(jpeg, orientation));
        const std::string before = FileBytes(source);

        const PictureOffer offer = OfferPicture(source);
        EXPECT_EQ(offer.refusal, "");
        // The offer must report the size as seen, not as stored: 1500 × 2000 even where the file
        // holds 2000 × 1500.
        EXPECT_EQ(offer.size, upright.size());
        ASSERT_TRUE(offer.suggested);
        EXPECT_EQ(*offer.suggested, *expected);

        const ImportedPicture imported = ImportPicture(source, config, offer.suggested);
        ASSERT_EQ(imported.error, "");
        const cv::Mat copy = ReadPicture(config + "/" + imported.name);
        EXPECT_LT(MeanDifference(copy, reference), 4.0);
        // Taken as it is, the file turns in the game as it did in the camera.
        const ImportedPicture whole = ImportPicture(source, config, std::nullopt);
        ASSERT_EQ(whole.error, "");
        EXPECT_LT(MeanDifference(ReadPicture(config + "/" + whole.name), upright), 4.0);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
        EXPECT_TRUE(FileBytes(source) == before) << "the source was changed";
    }
}

TEST(ImportFormats_Formats, EachFormatBecomesAPictureTheGameReads)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    const std::string photo = WritePicture(folder, "photo.png", UprightPhoto(cv::Size(320, 240)));
    const std::string graphic = WritePicture(folder, "graphic.png", Graphic(cv::Size(320, 240)));
    // The order of the cases matters, because they share one config folder. Foto.webp takes
    // foto.jpg, so Foto.heic becomes foto-2.jpg and Foto.jpg becomes foto-3.jpg, while foto.tiff
    // and foto.bmp are still free.
    const struct
    {
        std::string name;
        std::string command;
        std::string from;
        // False for the formats whose copy keeps its own extension.
        bool converted;
        std::string copy;
        // Zero where every step is lossless, 4 for one JPEG encoding, and 6 where a lossy source
        // is encoded again as JPEG.
        double tolerance;
    } cases[] = {
        {"Foto.webp", "cwebp -q 90", photo, true, "foto.jpg", 6.0},
        {"Disegno.webp", "cwebp -lossless", graphic, true, "disegno.png", 0.0},
        {"Foto.heic", "heif-enc -q 90", photo, true, "foto-2.jpg", 6.0},
        {"Disegno.gif", "convert", graphic, true, "disegno-2.png", 0.0},
        {"Foto.tiff", "convert", photo, false, "foto.tiff", 0.0},
        {"Foto.bmp", "convert", photo, false, "foto.bmp", 0.0},
        {"Foto.jpg", "convert -quality 95", photo, false, "foto-3.jpg", 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder.Path(c.name);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        const bool heif = c.command.rfind("heif-enc", 0) == 0;
        // cwebp and heif-enc take the output path after -o, whereas convert takes it as the last
        // argument.
        Generate(c.command + " " + c.from + (heif || c.command.rfind("cwebp", 0) == 0 ? " -o " : " ") +
                 source);
        const std::string before = FileBytes(source);
        const PictureOffer offer = OfferPicture(source);
        EXPECT_EQ(offer.refusal, "");
        EXPECT_EQ(offer.converted, c.converted);
        EXPECT_EQ(offer.size, cv::Size(320, 240));

        const ImportedPicture imported = ImportPicture(source, config, std::nullopt);
        ASSERT_EQ(imported.error, "");
        EXPECT_EQ(imported.name, c.copy);
        const cv::Mat copy = ReadPicture(config + "/" + imported.name);
        // The comparison is with the PNG the source was made from, so losses of the generator and
        // of the import both count. With a tolerance of 0 every pixel must match.
        EXPECT_LE(MeanDifference(copy, cv::imread(c.from)), c.tolerance);
        EXPECT_TRUE(FileBytes(source) == before) << "the source was changed";
    }
}

TEST(ImportFormats_Formats, ConvertedPicturesAreResizedToTheOfferedSize)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    const std::string photo = WritePicture(folder, "photo.png", UprightPhoto(cv::Size(1600, 1200)));
    const struct
    {
        std::string name;
        // Everything up to the output path, which the loop appends.
        std::string command;
    } cases[] = {
        {"grande.webp", "cwebp -q 90 " + photo + " -o"},
        {"grande.heic", "heif-enc -q 90 " + photo + " -o"},
        {"grande.gif", "convert " + photo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder.Path(c.name);
        Generate(c.command + " " + source);
        const PictureOffer offer = OfferPicture(source);
        ASSERT_TRUE(offer.suggested);
        // The suggestion depends on the pixel size alone, so all three formats must offer the same
        // one.
        EXPECT_EQ(*offer.suggested, *SuggestedSize(cv::Size(1600, 1200)));
        const ImportedPicture imported = ImportPicture(source, config, offer.suggested);
        ASSERT_EQ(imported.error, "");
        EXPECT_EQ(ReadPicture(config + "/" + imported.name).size(), *offer.suggested);
    }
}

// Every case must fail in the offer and again in the import, and leave nothing in the config
// folder.
TEST(ImportFormats_Limits, PicturesTheGameWouldNotDrawAreRefusedBeforeDecoding)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    // Ten thousand pixels wide and a few high: small files, a side the game never draws.
    const std::string strip = WritePicture(folder, "strip.png", Graphic(cv::Size(10000, 8)));
    const struct
    {
        std::string name;
        // Empty for the two files that the loop builds by hand.
        std::string command;
    } cases[] = {
        {"larga.webp", "cwebp -lossless " + strip + " -o"},
        {"larga.gif", "convert " + strip},
        {"rotta.webp", ""},
        {"larga.heic", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder.Path(c.name);
        // The explicit length of 16 is needed because the header contains zero bytes, at which a
        // plain literal would end. The signature announces WebP, but 40 identical bytes stand
        // where the frame should be.
        if (c.name == "rotta.webp")
            folder.WriteText(c.name, std::string("RIFF\x40\0\0\0WEBPVP8 ", 16) + std::string(40, '\x7f'));
        else if (c.name == "larga.heic")
            WideHeic(folder, source);
        else
            Generate(c.command + " " + source);
        const PictureOffer offer = OfferPicture(source);
        // A refused picture still counts as one of a format to convert.
        EXPECT_TRUE(offer.converted);
        EXPECT_NE(offer.refusal, "");
        // The import is called despite the refusal, since it has to reject the file by itself.
        const ImportedPicture imported = ImportPicture(source, config, std::nullopt);
        EXPECT_EQ(imported.name, "");
        EXPECT_EQ(imported.error.rfind("immagine illeggibile", 0), 0u) << imported.error;
    }
    // Checked after all the cases, so a partial copy left by any of them would show.
    EXPECT_TRUE(fs::is_empty(config));
}

TEST(ImportFormats_Formats, WhatNoReaderKnowsIsRefusedWithTheFormatsListed)
{
    TempFolder folder;
    // The name says WebP but the content is plain text, so the extension alone must not get a file
    // accepted.
    const ImportSource read = ReadForImport(folder.WriteText("nota.webp", "solo testo"));
    EXPECT_TRUE(read.picture.empty());
    EXPECT_NE(read.error.find("WebP, HEIC/HEIF e GIF"), std::string::npos) << read.error;
}

namespace
{
void PutBig(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
}

// Files whose headers are sound and whose pixels the game's decoders refuse.
Bytes PpmOfMaxvalZero()
{
    const std::string header = "P6\n8 8\n0\n";
    Bytes ppm(header.begin(), header.end());
    ppm.resize(ppm.size() + 8 * 8 * 3, 0);
    return ppm;
}

Bytes SunRasterWithColourMap(std::uint32_t mapBytes)
{
    Bytes sun(32, 0);
    const std::uint32_t header[8] = {0x59a66a95, 8, 8, 8, 64, 1, 1, mapBytes};
    for (int i = 0; i < 8; ++i)
        PutBig(sun, std::size_t(i) * 4, header[i]);
    sun.resize(sun.size() + mapBytes + 64, 3);
    return sun;
}

// Three codes of one bit, which no prefix code has room for; the count of codes stays.
Bytes JpegWithBadHuffmanTable()
{
    Bytes jpeg = Encoded(".jpg", TexturedPicture({16, 16}));
    const std::size_t table = FindBytes(jpeg, "\xFF\xC4", 2);
    unsigned char* counts = &jpeg[table + 5];
    for (int length = 15; length > 0; --length)
        if (counts[length] >= 3) {
            counts[length] -= 3;
            counts[0] += 3;
            break;
        }
    return jpeg;
}

// A zlib stream of a window larger than zlib has (2^16), its check bits still right.
Bytes PngWithBadWindow()
{
    Bytes png = Encoded(".png", TexturedPicture({16, 16}));
    const std::size_t chunk = FindBytes(png, "IDAT", 4) - 4;
    const std::uint32_t length = std::uint32_t(png[chunk]) << 24 | std::uint32_t(png[chunk + 1]) << 16 |
                                 std::uint32_t(png[chunk + 2]) << 8 | png[chunk + 3];
    png[chunk + 8] = 0x88;
    png[chunk + 9] = std::uint8_t(31 - (0x88 * 256) % 31);
    PutBig(png, chunk + 8 + length, Crc32(&png[chunk + 4], 4 + length));
    return png;
}

// A JPEG whose first segment's length and payload read, at bytes 4 to 11, as a HEIF
// file's brand: the game shows it as the JPEG it is.
Bytes JpegReadingAsHeif()
{
    const Bytes jpeg = Encoded(".jpg", TexturedPicture({64, 48}));
    Bytes polyglot = {0xFF, 0xD8, 0xFF, 0xEC, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c'};
    polyglot.resize(4 + 0x6674, 0);
    polyglot.insert(polyglot.end(), jpeg.begin() + 2, jpeg.end());
    return polyglot;
}
} // namespace

// The gate reads headers; the game's own decoders read the rest, and the import runs
// them on what it puts in the quiz, so that it takes exactly what the game shows.
TEST(ImportFormats_GameDecoder, WhatTheGameRefusesIsRefusedAndWhatItShowsIsTaken)
{
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    const struct
    {
        const char* name;
        Bytes bytes;
    } refused[] = {
        {"maxval-zero.ppm", PpmOfMaxvalZero()},
        {"mappa-767.ras", SunRasterWithColourMap(767)},
        {"huffman.jpg", JpegWithBadHuffmanTable()},
        {"finestra.png", PngWithBadWindow()},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const std::string source = folder.WriteBytes(c.name, c.bytes);
        ASSERT_EQ(CheckPictureFile(source).verdict, PictureVerdict::Readable) << "the gate alone refuses it";
        ASSERT_TRUE(ReadPicture(source).empty()) << "the game shows it";
        for (const std::optional<cv::Size> resize : {std::optional<cv::Size>(), std::optional(cv::Size(4, 4))}) {
            const ImportedPicture imported = ImportPicture(source, config, resize);
            EXPECT_EQ(imported.name, "");
            EXPECT_EQ(imported.error, "immagine illeggibile: il file è danneggiato o troppo grande");
        }
    }
    EXPECT_TRUE(fs::is_empty(config));

    // The colour map's edge: 768 bytes are three whole channels, and the game shows it.
    const Bytes taken[] = {SunRasterWithColourMap(768), JpegReadingAsHeif()};
    for (const Bytes& bytes : taken) {
        const std::string source = folder.WriteBytes(bytes.size() > 1000 ? "finta.jpg" : "mappa.ras", bytes);
        SCOPED_TRACE(source);
        ASSERT_FALSE(ReadPicture(source).empty());
        const PictureOffer offer = OfferPicture(source);
        EXPECT_EQ(offer.refusal, "");
        EXPECT_FALSE(offer.converted);
        const ImportedPicture imported = ImportPicture(source, config, std::nullopt);
        ASSERT_EQ(imported.error, "");
        EXPECT_TRUE(FileBytes(config + "/" + imported.name) == FileBytes(source)) << "not copied as it is";
        EXPECT_TRUE(SamePixels(ReadPicture(config + "/" + imported.name), ReadPicture(source)));
    }
}

namespace
{
// The same GIF with its global colour table moved to its first frame's own.
std::string WithLocalColourTable(std::string gif)
{
    const unsigned flags = std::uint8_t(gif[10]);
    const std::size_t table = 3 * (std::size_t(2) << (flags & 7));
    const std::string colours = gif.substr(13, table);
    gif.erase(13, table);
    gif[10] = char(flags & 0x7F);
    std::size_t at = 13;
    while (gif[at] == 0x21) { // extensions, each a run of sub-blocks
        at += 2;
        while (gif[at] != 0)
            at += 1 + std::uint8_t(gif[at]);
        ++at;
    }
    gif[at + 9] = char(std::uint8_t(gif[at + 9]) | 0x80 | (flags & 7));
    gif.insert(at + 10, colours);
    return gif;
}

// The first frame as Qt's own GIF reader gives it, laid on white.
cv::Mat QtFirstFrame(const std::string& bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), int(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "gif");
    const QImage frame = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (frame.isNull())
        return {};
    const cv::Mat bgra(frame.height(), frame.width(), CV_8UC4, const_cast<uchar*>(frame.constBits()),
                       std::size_t(frame.bytesPerLine()));
    return OnWhite(bgra);
}
} // namespace

// The import's own GIF decoder gives the first frame as Qt's reader does, on the layouts
// ImageMagick writes: interlaced, transparent, with a colour table of its own, offset on a
// larger screen, of noise that fills LZW's table (codes of 12 bits, no clear code), and
// the first of several frames.
TEST(ImportFormats_Gif, TheFirstFrameIsQtsFirstFrame)
{
    TempFolder folder;
    const std::string photo = WritePicture(folder, "foto.png", UprightPhoto(cv::Size(97, 61)));
    const std::string graphic = WritePicture(folder, "disegno.png", Graphic(cv::Size(80, 50)));
    const struct
    {
        const char* name;
        std::string command;
    } cases[] = {
        {"photo", "convert " + photo},
        {"interlaced", "convert " + photo + " -interlace GIF"},
        {"transparent", "convert " + graphic + " -transparent white"},
        {"two colours", "convert " + graphic + " -colors 2"},
        {"noise", "convert -size 300x200 xc: +noise Random"},
        {"offset on a larger screen", "convert " + graphic + " -repage 120x90+17+9"},
        {"three frames", "convert " + graphic + " " + photo + " " + graphic + " -loop 0"},
        {"a colour table of its own", "convert " + photo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(std::string(c.name) + ".gif");
        Generate(c.command + " \"" + path + "\"");
        std::string bytes = FileBytes(path);
        if (std::string(c.name) == "a colour table of its own")
            bytes = WithLocalColourTable(bytes);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        const cv::Mat expected = QtFirstFrame(bytes);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(DeclaredGifSize(data, bytes.size()), expected.size());
        EXPECT_TRUE(SamePixels(DecodeGif(data, bytes.size()), expected));
    }
}

// A quiz folder the author may not write: the copy fails with its cause in Italian and
// leaves nothing behind; root writes in any folder, so this runs as nobody then.
TEST(ImportPicture_ReadOnly, AFolderThatCannotBeWrittenIsToldWithItsCause)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in any folder";
    TempFolder folder;
    fs::create_directories(folder.Root() / "Config");
    const std::string config = (folder.Root() / "Config").string();
    const std::string photo = WritePicture(folder, "foto.jpg", UprightPhoto(cv::Size(320, 240)));
    ::chmod(config.c_str(), 0555);
    const ImportedPicture copied = ImportPicture(photo, config, std::nullopt);
    const ImportedPicture reduced = ImportPicture(photo, config, cv::Size(160, 120));
    ::chmod(config.c_str(), 0755);
    EXPECT_EQ(copied.name, "");
    EXPECT_EQ(copied.error, "impossibile copiare l'immagine in " + config +
                                "/foto.jpg: permesso negato: l'utente non può scrivere lì");
    EXPECT_EQ(reduced.name, "");
    EXPECT_EQ(reduced.error, "impossibile scrivere la copia " + config + "/foto-ridotta.jpg");
    EXPECT_TRUE(fs::is_empty(config));
}
