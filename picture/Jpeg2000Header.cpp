// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormatHeaders.h"
#include "Jpeg2000Cost.h"
#include "Jpeg2000Stream.h"
#include "PictureBudget.h"
#include "PictureBytes.h"

#include <openjpeg.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace
{

// OpenJPEG reads the boxes before the code stream, and the code stream's main header,
// through a buffer of its own; boxes it does not know it skips. What it is handed is
// counted, so that a file of tiny boxes or markers ends the check early.
constexpr std::uint64_t kMaxBytesHandedOver = 2 * 1024 * 1024;

// It also sets up a hundred bytes or more for every code block and every precinct of
// every component, and reads a packet header for every precinct of every quality layer,
// before it decodes anything; any tile part may ask for 4 × 4 blocks or 2 × 2 precincts
// over its tile. Encoders use 64 × 64 blocks, 32 × 32 at the least, and precincts of
// 128 × 128 or more, which keep a 64-megapixel picture under 200000 blocks, a few
// thousand precincts and, at a few dozen layers, some hundred thousand packets.
constexpr std::uint64_t kMaxCodeBlocks = std::uint64_t(1) << 18;
constexpr std::uint64_t kMaxPrecincts = std::uint64_t(1) << 18;
constexpr std::uint64_t kMaxPackets = std::uint64_t(1) << 20;
constexpr std::uint64_t kMaxTileParts = std::uint64_t(1) << 16;
// The boxes before the code stream, walked to find it.
constexpr int kMaxBoxes = 1 << 18;
constexpr std::size_t kWindow = 64 * 1024;

std::uint64_t Big(const unsigned char* bytes, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// The colour spaces a JP2 file may name that the decoder shows: sRGB, grey, sYCC (which
// it turns into RGB). Another (CMYK, CIELab, e-sYCC…) would be shown as wrong colours, so
// it is refused before anything is decoded.
bool ShownColourSpace(std::uint32_t named)
{
    return named == kJp2Unnamed || named == kJp2Srgb || named == kJp2Grey || named == kJp2Sycc;
}

// The enumerated colour space the first "colr" box of a header box ("jp2h") names, walked
// within the header box's own bytes.
std::uint32_t HeaderColourSpace(ReadWindow& window, std::uint64_t at, std::uint64_t end)
{
    for (int box = 0; box < kMaxBoxes && at + 8 <= end; ++box) {
        unsigned char header[15];
        if (!window.Read(at, header, 8))
            return kJp2Unnamed; // the box walk says what is broken
        const std::uint64_t length = Big(header, 4);
        if (length < 8 || length > end - at)
            return kJp2Unnamed;
        if (std::memcmp(header + 4, "colr", 4) == 0)
            return length >= 15 && window.Read(at + 8, header + 8, 7) && header[8] == 1
                       ? std::uint32_t(Big(header + 11, 4))
                       : kJp2Unnamed;
        at += length;
    }
    return kJp2Unnamed;
}

// Where the code stream starts in a JP2 file: the contents of its "jp2c" box.
bool FindCodestream(ReadWindow& window, std::uint64_t& at, std::uint32_t& colourSpace)
{
    for (int box = 0; box < kMaxBoxes; ++box) {
        unsigned char header[16];
        if (!window.Read(at, header, 8))
            return false;
        std::uint64_t length = Big(header, 4);
        std::uint64_t headerSize = 8;
        if (length == 1) { // a 64-bit length follows the type
            if (!window.Read(at + 8, header + 8, 8))
                return false;
            length = Big(header + 8, 8);
            headerSize = 16;
        }
        if (std::memcmp(header + 4, "jp2c", 4) == 0) {
            at += headerSize;
            return true;
        }
        // A length of 0 runs to the file's end: no code stream follows such a box.
        if (length < headerSize || length > window.FileSize() - at)
            return false;
        if (std::memcmp(header + 4, "jp2h", 4) == 0 && colourSpace == kJp2Unnamed)
            colourSpace = HeaderColourSpace(window, at + headerSize, at + length);
        at += length;
    }
    return false;
}

std::optional<Jpeg2000Cost> CostOf(PictureBytes& bytes, bool codestream, std::uint32_t& colourSpace)
{
    std::uint64_t at = 0;
    if (!codestream) {
        ReadWindow window(bytes, kWindow);
        if (!FindCodestream(window, at, colourSpace))
            return std::nullopt;
    }
    return Jpeg2000CostOf(bytes, at);
}

// The samples OpenJPEG holds of the components the game shows, and the picture itself.
bool WithinMemory(const Jpeg2000Cost& cost)
{
    const std::uint64_t shown = cost.components >= 3 ? 3 : 1;
    return cost.pixels * (shown * kJpeg2000SampleBytes + 3) <= MostDecodeBytes(cost.pixels);
}

bool WithinCost(const Jpeg2000Cost& cost)
{
    return cost.tileComponents <= kMaxJpeg2000TileComponents && cost.components <= kMaxJpeg2000Components &&
           cost.codeBlocks <= kMaxCodeBlocks && cost.precincts <= kMaxPrecincts &&
           cost.packets <= kMaxPackets && cost.tileParts <= kMaxTileParts && WithinMemory(cost);
}

} // namespace

std::uint32_t Jp2ColourSpaceOf(PictureBytes& bytes)
{
    ReadWindow window(bytes, kWindow);
    std::uint64_t at = 0;
    std::uint32_t colourSpace = kJp2Unnamed;
    FindCodestream(window, at, colourSpace);
    return colourSpace;
}

PictureCheck Jpeg2000Header(PictureBytes& bytes, bool codestream)
{
    // OpenJPEG refuses what does not start as the walk expects, so nothing is lost.
    std::uint32_t colourSpace = kJp2Unnamed;
    const std::optional<Jpeg2000Cost> cost = CostOf(bytes, codestream, colourSpace);
    if (!cost)
        return Damaged();
    // A variant of the format the decoder does not show: a component at a fraction of the
    // picture's size, or colours it cannot turn into RGB.
    if (cost->subsampled || !ShownColourSpace(colourSpace))
        return {PictureVerdict::Unrecognised, {}};
    if (cost->tileComponents > kMaxJpeg2000TileComponents || cost->components > kMaxJpeg2000Components)
        return {PictureVerdict::TooLarge, {}};
    Jpeg2000Source source{&bytes, 0, 0, kMaxBytesHandedOver};
    opj_stream_t* stream = Jpeg2000StreamOf(source);
    opj_codec_t* codec = Jpeg2000CodecFor(codestream);
    opj_image_t* image = nullptr;
    PictureCheck check = Damaged();
    if (stream != nullptr && codec != nullptr && opj_read_header(stream, codec, &image) &&
        image->x1 > image->x0 && image->y1 > image->y0)
        check = Budgeted(DeclaredSize(image->x1 - image->x0, image->y1 - image->y0, bytes.Bounds()),
                         LeastBytes::Jpeg2000(std::uint64_t(image->x1 - image->x0) * (image->y1 - image->y0)),
                         bytes);
    if (check.verdict == PictureVerdict::Readable && !WithinCost(*cost))
        check.verdict = PictureVerdict::TooLarge;
    opj_image_destroy(image);
    if (codec != nullptr)
        opj_destroy_codec(codec);
    if (stream != nullptr)
        opj_stream_destroy(stream);
    return check;
}
