#include "FormatHeaders.h"
#include "PictureBudget.h"
#include "PictureBytes.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace
{

// OpenJPEG reads the boxes before the code stream, and the code stream's main header,
// through a buffer of its own; boxes it does not know it skips. What it is handed is
// counted, so that a file of tiny boxes or markers ends the check early.
constexpr OPJ_SIZE_T kBuffer = 16 * 1024;
constexpr std::uint64_t kMaxBytesHandedOver = 2 * 1024 * 1024;

// OpenJPEG sets up a few kilobytes for every tile and every component of a tile while
// it reads the main header, before anything is decoded: a 200-byte code stream that cuts
// 9999 × 9999 into 40 × 40 tiles takes it three seconds and 400 MB. The code stream's
// SIZ segment is read first, and such tilings are refused. Reading the header, and
// decoding, cost it some tens of microseconds a tile even when the tiles hold nothing, so
// what passes stays under a tenth of a second; real files come in one tile or a few
// hundred large ones (a 64-megapixel picture in tiles of 512 × 512 has 768 of three
// components).
constexpr std::uint64_t kMaxTileComponents = 1024;
// It also sets up a hundred bytes or more for every code block of every component before
// decoding anything: 4 × 4 blocks over a large picture take gigabytes. Encoders use 64 × 64
// blocks, 32 × 32 at the least, which keeps a 64-megapixel picture under 200000 of them.
constexpr std::uint64_t kMaxCodeBlocks = std::uint64_t(1) << 18;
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

// Where the code stream starts in a JP2 file: the contents of its "jp2c" box.
bool FindCodestream(ReadWindow& window, std::uint64_t& at)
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
        at += length;
    }
    return false;
}

// The tiles times the components that the SIZ segment, right after the code stream's
// start, declares; nothing when the code stream does not start so.
std::optional<std::uint64_t> TileComponents(PictureBytes& bytes, bool codestream)
{
    ReadWindow window(bytes, kWindow);
    std::uint64_t at = 0;
    unsigned char siz[42];
    if ((!codestream && !FindCodestream(window, at)) || !window.Read(at, siz, sizeof siz) ||
        std::memcmp(siz, "\xFF\x4F\xFF\x51", 4) != 0)
        return std::nullopt;
    const std::uint64_t width = Big(siz + 8, 4);
    const std::uint64_t height = Big(siz + 12, 4);
    const std::uint64_t tileWidth = Big(siz + 24, 4);
    const std::uint64_t tileHeight = Big(siz + 28, 4);
    const std::uint64_t tileLeft = Big(siz + 32, 4);
    const std::uint64_t tileTop = Big(siz + 36, 4);
    if (tileWidth == 0 || tileHeight == 0 || tileLeft >= width || tileTop >= height)
        return std::nullopt;
    const std::uint64_t across = (width - tileLeft + tileWidth - 1) / tileWidth;
    const std::uint64_t down = (height - tileTop + tileHeight - 1) / tileHeight;
    return across * down * Big(siz + 40, 2);
}

struct Source
{
    PictureBytes* bytes;
    std::uint64_t at;
    std::uint64_t handedOver;
};

OPJ_SIZE_T Read(void* out, OPJ_SIZE_T count, void* data)
{
    Source& source = *static_cast<Source*>(data);
    const std::size_t n = source.bytes->Read(source.at, out, count);
    source.handedOver += n;
    if (n == 0 || source.handedOver > kMaxBytesHandedOver)
        return OPJ_SIZE_T(-1);
    source.at += n;
    return n;
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* data)
{
    Source& source = *static_cast<Source*>(data);
    if (count < 0 || source.at + std::uint64_t(count) > source.bytes->Size())
        return -1;
    source.at += std::uint64_t(count);
    return count;
}

OPJ_BOOL Seek(OPJ_OFF_T at, void* data)
{
    Source& source = *static_cast<Source*>(data);
    if (at < 0 || std::uint64_t(at) > source.bytes->Size())
        return OPJ_FALSE;
    source.at = std::uint64_t(at);
    return OPJ_TRUE;
}

void Silent(const char*, void*) {}

opj_stream_t* StreamOf(Source& source)
{
    opj_stream_t* stream = opj_stream_create(kBuffer, OPJ_TRUE);
    if (stream == nullptr)
        return nullptr;
    opj_stream_set_user_data(stream, &source, nullptr);
    opj_stream_set_user_data_length(stream, source.bytes->Size());
    opj_stream_set_read_function(stream, Read);
    opj_stream_set_skip_function(stream, Skip);
    opj_stream_set_seek_function(stream, Seek);
    return stream;
}

opj_codec_t* CodecFor(bool codestream)
{
    opj_codec_t* codec = opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    if (codec == nullptr)
        return nullptr;
    opj_set_info_handler(codec, Silent, nullptr);
    opj_set_warning_handler(codec, Silent, nullptr);
    opj_set_error_handler(codec, Silent, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec, &parameters)) {
        opj_destroy_codec(codec);
        return nullptr;
    }
    return codec;
}

// The code blocks the main header's coding style asks for, over the whole picture.
std::uint64_t CodeBlocks(opj_codec_t* codec, const opj_image_t& image)
{
    opj_codestream_info_v2_t* info = opj_get_cstr_info(codec);
    if (info == nullptr)
        return 0;
    const std::uint64_t pixels = std::uint64_t(image.x1 - image.x0) * (image.y1 - image.y0);
    std::uint64_t blocks = 0;
    const opj_tccp_info_t* components = info->m_default_tile_info.tccp_info;
    for (OPJ_UINT32 c = 0; components != nullptr && c < info->nbcomps; ++c)
        blocks += pixels >> std::min<OPJ_UINT32>(components[c].cblkw + components[c].cblkh, 62);
    opj_destroy_cstr_info(&info);
    return blocks;
}

} // namespace

PictureCheck Jpeg2000Header(PictureBytes& bytes, bool codestream)
{
    // OpenJPEG refuses what does not start as the walk expects, so nothing is lost.
    const std::optional<std::uint64_t> tileComponents = TileComponents(bytes, codestream);
    if (!tileComponents)
        return Damaged();
    if (*tileComponents > kMaxTileComponents)
        return {PictureVerdict::TooLarge, {}};
    Source source{&bytes, 0, 0};
    opj_stream_t* stream = StreamOf(source);
    opj_codec_t* codec = CodecFor(codestream);
    opj_image_t* image = nullptr;
    PictureCheck check = Damaged();
    if (stream != nullptr && codec != nullptr && opj_read_header(stream, codec, &image) &&
        image->x1 > image->x0 && image->y1 > image->y0)
        check = Budgeted(DeclaredSize(image->x1 - image->x0, image->y1 - image->y0),
                         LeastBytes::Jpeg2000(std::uint64_t(image->x1 - image->x0) * (image->y1 - image->y0)), bytes);
    if (check.verdict == PictureVerdict::Readable && CodeBlocks(codec, *image) > kMaxCodeBlocks)
        check.verdict = PictureVerdict::TooLarge;
    opj_image_destroy(image);
    if (codec != nullptr)
        opj_destroy_codec(codec);
    if (stream != nullptr)
        opj_stream_destroy(stream);
    return check;
}
