// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Jpeg2000Stream.h"
#include "PictureBytes.h"
#include "PictureDecoders.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

// A component's samples as 8 bits, whatever their precision and sign: deeper ones lose
// their low bits, as OpenCV's reader narrows them.
unsigned char Sample(const opj_image_comp_t& component, std::size_t at)
{
    std::int64_t value = component.data[at];
    if (component.sgnd)
        value += std::int64_t(1) << (component.prec - 1);
    const std::int64_t most = (std::int64_t(1) << component.prec) - 1;
    value = std::clamp<std::int64_t>(value, 0, most);
    if (component.prec >= 8)
        return static_cast<unsigned char>(value >> (component.prec - 8));
    return static_cast<unsigned char>((value * 255 + most / 2) / most);
}

// The colour spaces whose first three components are red, green, blue, or whose first is
// grey; the others would need a conversion of their own. sYCC, which OpenJPEG does not
// name when it decodes only some components, is read from the file's boxes and turned
// into red, green and blue here.
bool Shown(const opj_image_t& image)
{
    return image.color_space == OPJ_CLRSPC_UNKNOWN || image.color_space == OPJ_CLRSPC_UNSPECIFIED ||
           image.color_space == OPJ_CLRSPC_SRGB || image.color_space == OPJ_CLRSPC_GRAY;
}

unsigned char Clamped(double value)
{
    return static_cast<unsigned char>(std::clamp(value + 0.5, 0.0, 255.0));
}

// sYCC's luma and chroma, full range, as red, green and blue (IEC 61966-2-1 amendment 1).
void YccToBgr(unsigned char y, unsigned char cb, unsigned char cr, unsigned char* out)
{
    const double b = cb - 128.0, r = cr - 128.0;
    out[0] = Clamped(y + 1.772 * b);
    out[1] = Clamped(y - 0.344136 * b - 0.714136 * r);
    out[2] = Clamped(y + 1.402 * r);
}

// Every component taken must be whole: the picture's size, at most 31 bits a sample.
bool Whole(const opj_image_t& image, OPJ_UINT32 taken, cv::Size size)
{
    for (OPJ_UINT32 c = 0; c < taken; ++c) {
        const opj_image_comp_t& component = image.comps[c];
        if (component.data == nullptr || component.w != OPJ_UINT32(size.width) ||
            component.h != OPJ_UINT32(size.height) || component.prec == 0 || component.prec > 31)
            return false;
    }
    return true;
}

cv::Mat ToBgr(const opj_image_t& image, OPJ_UINT32 taken, cv::Size size, bool sycc)
{
    cv::Mat picture(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y) {
        unsigned char* out = picture.ptr(y);
        for (int x = 0; x < size.width; ++x, out += 3) {
            const std::size_t at = std::size_t(y) * std::size_t(size.width) + std::size_t(x);
            if (taken == 1) {
                out[0] = out[1] = out[2] = Sample(image.comps[0], at);
            } else if (sycc) {
                YccToBgr(Sample(image.comps[0], at), Sample(image.comps[1], at), Sample(image.comps[2], at), out);
            } else {
                out[0] = Sample(image.comps[2], at);
                out[1] = Sample(image.comps[1], at);
                out[2] = Sample(image.comps[0], at);
            }
        }
    }
    return picture;
}

// Alpha is never shown, so only grey or the three colours are decoded, which also spares
// OpenJPEG a component's memory.
bool Decode(opj_stream_t* stream, opj_codec_t* codec, opj_image_t*& image, OPJ_UINT32& taken)
{
    if (!opj_read_header(stream, codec, &image) || image->numcomps == 0)
        return false;
    taken = image->numcomps >= 3 ? 3 : 1;
    const OPJ_UINT32 components[] = {0, 1, 2};
    return Shown(*image) && opj_set_decoded_components(codec, taken, components, OPJ_FALSE) &&
           opj_decode(codec, stream, image) && opj_end_decompress(codec, stream);
}

} // namespace

cv::Mat DecodeJpeg2000(const unsigned char* data, std::size_t size, bool codestream)
{
    MemoryBytes bytes(data, size);
    const bool sycc = !codestream && Jp2ColourSpaceOf(bytes) == kJp2Sycc;
    Jpeg2000Source source{&bytes, 0, 0, std::numeric_limits<std::uint64_t>::max()};
    opj_stream_t* stream = Jpeg2000StreamOf(source);
    opj_codec_t* codec = Jpeg2000CodecFor(codestream);
    opj_image_t* image = nullptr;
    OPJ_UINT32 taken = 0;
    cv::Mat picture;
    if (stream != nullptr && codec != nullptr && Decode(stream, codec, image, taken)) {
        const cv::Size whole(int(image->comps[0].w), int(image->comps[0].h));
        if (whole.area() > 0 && Whole(*image, taken, whole))
            picture = ToBgr(*image, taken, whole, sycc);
    }
    opj_image_destroy(image);
    if (codec != nullptr)
        opj_destroy_codec(codec);
    if (stream != nullptr)
        opj_stream_destroy(stream);
    return picture;
}
