/*
 * Has OpenJPEG parse the main header of a JPEG 2000 file or bare code stream, and reports the size
 * declared there without decoding any image data. Jpeg2000Header keeps one Source on its stack;
 * the library's read, skip and seek callbacks all move through the picture's bytes by changing it.
 * A failure at any step leaves the verdict at Damaged().
 */
#include "FormatHeaders.h"
#include "PictureBytes.h"

#include <openjpeg.h>

#include <cstdint>

namespace {

// OpenJPEG reads the boxes before the code stream, and the code stream's main header,
// through a buffer of its own; boxes it does not know it skips. What it is handed is
// counted, so that a file of tiny boxes or markers ends the check early.
constexpr OPJ_SIZE_T kBuffer = 16 * 1024;
constexpr std::uint64_t kMaxBytesHandedOver = 2 * 1024 * 1024;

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
    // Bytes read again after a Seek count again, so the cap bounds the work done and not just the
    // distance reached.
    source.handedOver += n;
    // OpenJPEG takes -1 as the end of the stream. Filled 16 KiB at a time, 128 reads reach the cap
    // exactly and still pass; the 129th ends the parse.
    if (n == 0 || source.handedOver > kMaxBytesHandedOver)
        return OPJ_SIZE_T(-1);
    source.at += n;
    return n;
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* data)
{
    Source& source = *static_cast<Source*>(data);
    // Landing exactly on the end is allowed; a skip beyond it fails and leaves the position alone.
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
    // With no free function the stream only borrows the Source, which has to outlive it.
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

} // namespace

PictureCheck Jpeg2000Header(PictureBytes& bytes, bool codestream)
{
    Source source{&bytes, 0, 0};
    opj_stream_t* stream = StreamOf(source);
    opj_codec_t* codec = CodecFor(codestream);
    opj_image_t* image = nullptr;
    PictureCheck check = Damaged();
    // The corners are unsigned, so their order is checked before subtracting: x0 = 100 and x1 =
    // 740 give a width of 640, but the other way round would wrap to a huge one.
    if (stream != nullptr && codec != nullptr && opj_read_header(stream, codec, &image) &&
        image->x1 > image->x0 && image->y1 > image->y0)
        check = DeclaredSize(image->x1 - image->x0, image->y1 - image->y0);
    opj_image_destroy(image);
    if (codec != nullptr)
        opj_destroy_codec(codec);
    if (stream != nullptr)
        opj_stream_destroy(stream);
    return check;
}
