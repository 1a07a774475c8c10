// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Jpeg2000Stream.h"

#include "PictureBytes.h"

#include <openjpeg.h>

namespace
{

// Lets OpenJPEG pull a picture file's bytes through callbacks, and makes the decoders that use
// such a stream. The three callbacks share one Jpeg2000Source: each moves its position, and reads
// alone add to its running total. The stream borrows the source, which must outlive it.
constexpr OPJ_SIZE_T kBuffer = 16 * 1024;

OPJ_SIZE_T Read(void* out, OPJ_SIZE_T count, void* data)
{
    Jpeg2000Source& source = *static_cast<Jpeg2000Source*>(data);
    const std::size_t n = source.bytes->Read(source.at, out, count);
    // Counted before the check, so the piece that crosses the cap is withheld: under a cap of
    // 40000, the third full read of 16384 makes 49152 and ends the stream. Bytes read again after
    // a seek back count again.
    source.handedOver += n;
    if (n == 0 || source.handedOver > source.mostHandedOver)
        return OPJ_SIZE_T(-1);
    source.at += n;
    return n;
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* data)
{
    Jpeg2000Source& source = *static_cast<Jpeg2000Source*>(data);
    // Landing exactly on the end is allowed: at 90 of 100 bytes, a skip of 10 succeeds and one of
    // 11 fails, leaving the position alone.
    if (count < 0 || source.at + std::uint64_t(count) > source.bytes->Size())
        return -1;
    source.at += std::uint64_t(count);
    return count;
}

OPJ_BOOL Seek(OPJ_OFF_T at, void* data)
{
    Jpeg2000Source& source = *static_cast<Jpeg2000Source*>(data);
    if (at < 0 || std::uint64_t(at) > source.bytes->Size())
        return OPJ_FALSE;
    source.at = std::uint64_t(at);
    return OPJ_TRUE;
}

void Silent(const char*, void*)
{
}

} // namespace

opj_stream_t* Jpeg2000StreamOf(Jpeg2000Source& source)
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

opj_codec_t* Jpeg2000CodecFor(bool codestream)
{
    opj_codec_t* codec = opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    if (codec == nullptr)
        return nullptr;
    opj_set_info_handler(codec, Silent, nullptr);
    opj_set_warning_handler(codec, Silent, nullptr);
    opj_set_error_handler(codec, Silent, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // Either refusal frees the codec, so no caller gets one half set up.
    if (!opj_setup_decoder(codec, &parameters) || !opj_decoder_set_strict_mode(codec, OPJ_TRUE)) {
        opj_destroy_codec(codec);
        return nullptr;
    }
    return codec;
}
