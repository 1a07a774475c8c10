// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureVariants.h"

#include "Fixtures.h"

#include <opencv2/imgcodecs.hpp>
#include <openjpeg.h>
#include <png.h>
#include <zlib.h>

#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{

// Writes the most significant byte first, as PNG stores its numbers: 33 becomes 0, 0, 0, 33. The
// four bytes must already exist, since nothing here grows the vector.
void PutBig(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Writes the lowest `size` bytes of the value, least significant first: 1078 (0x436) in 4 bytes is
// 0x36, 0x04, 0, 0. Higher bytes are dropped, and the room must already exist.
void PutLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// libpng's write callback. The io pointer is the Bytes that PngOf hands to png_set_write_fn, so
// that vector has to outlive the writing.
void Append(png_structp png, png_bytep data, png_size_t size)
{
    Bytes& out = *static_cast<Bytes*>(png_get_io_ptr(png));
    out.insert(out.end(), data, data + size);
}

// Nothing is buffered, yet the function is needed: given a null one, libpng falls back to its
// stdio flush, which takes the io pointer for a FILE.
void Flush(png_structp)
{
}

// Samples per pixel. A palette picture falls to the default with plain grey, as its one sample is
// an index.
int Channels(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// The packed samples of one row, big-endian at 16 bits, high bits first below 8.
Bytes PngRow(const PngLayout& layout, int width, int y)
{
    const int channels = Channels(layout.colourType);
    const unsigned most = (1u << layout.bitDepth) - 1;
    // Rounded up to whole bytes: 43 grey pixels at 1 bit need (43 + 7) / 8 = 6. The zeros matter,
    // since samples below 8 bits are put in with OR.
    Bytes row(std::size_t((width * channels * layout.bitDepth + 7) / 8), 0);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c) {
            const unsigned value = unsigned(x * 37 + y * 11 + c * 71 + (x * y) % 13) & most;
            const std::size_t bit = std::size_t((x * channels + c) * layout.bitDepth);
            if (layout.bitDepth == 16) {
                row[bit / 8] = static_cast<unsigned char>(value >> 8);
                row[bit / 8 + 1] = static_cast<unsigned char>(value);
            } else {
                // For 2-bit grey at x = 1, y = 2, the value is (37 + 22 + 2) & 3 = 1 and `bit` is
                // 2, so the shift is 8 - 2 - 2 = 4 and 0x10 goes in. At 8 bits the shift is 0.
                row[bit / 8] |= static_cast<unsigned char>(value << (8 - layout.bitDepth - int(bit % 8)));
            }
        }
    }
    return row;
}

void PngPalette(png_structp png, png_infop info, const PngLayout& layout)
{
    // One entry for each index the depth can express, so no sample from PngRow points past the
    // palette. The colour and alpha products below wrap at 256: entry 7 gets alpha 287 - 256 = 31.
    const int entries = 1 << layout.bitDepth;
    std::vector<png_color> palette(static_cast<std::size_t>(entries));
    std::vector<png_byte> alpha(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        palette[std::size_t(i)] = {png_byte(i * 53), png_byte(255 - i * 29), png_byte(i * 97)};
        alpha[std::size_t(i)] = png_byte(i * 41);
    }
    png_set_PLTE(png, info, palette.data(), entries);
    if (layout.transparency)
        png_set_tRNS(png, info, alpha.data(), entries, nullptr);
}

Bytes Compressed(const Bytes& data)
{
    // `size` goes in as the room available, zlib's bound for the worst case, and comes back as the
    // length used, to which the buffer is then trimmed.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    compress2(out.data(), &size, data.data(), uLong(data.size()), 9);
    out.resize(size);
    return out;
}

Bytes Chunk(const char* type, const Bytes& data)
{
    // The 12 bytes are the length, the type and the CRC, 4 each. The length counts the data alone,
    // while the CRC covers type and data: with 9 bytes of data, it runs over 13 and is stored at
    // offset 17. `type` must have four characters.
    Bytes chunk(12 + data.size());
    PutBig(chunk, 0, std::uint32_t(data.size()));
    std::memcpy(&chunk[4], type, 4);
    std::copy(data.begin(), data.end(), chunk.begin() + 8);
    PutBig(chunk, 8 + data.size(), Crc32(&chunk[4], 4 + data.size()));
    return chunk;
}

// libjpeg's compression of the rows that `fill` writes, after `settings` has changed its
// defaults.
Bytes CompressedJpeg(int width, int height, J_COLOR_SPACE space, int components,
                     const std::function<void(jpeg_compress_struct&)>& settings,
                     const std::function<void(int y, Bytes& row)>& fill)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the compressor is created, as creation may
    // already report through it. The standard one ends the process on a fatal error, so there is
    // no failure result to check.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on the input colour space, so that is set first; `settings` comes after
    // them, or its changes would be overwritten.
    jpeg_set_defaults(&info);
    settings(info);
    jpeg_start_compress(&info, TRUE);
    Bytes row(std::size_t(width) * std::size_t(components));
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The one row buffer is
    // reused, so a `fill` that skips a byte leaves the previous row's value there.
    while (info.next_scanline < info.image_height) {
        fill(int(info.next_scanline), row);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // With a null buffer given to it, jpeg_mem_dest has the library allocate the memory. Pointer
    // and size are final only after jpeg_finish_compress, and destroying the compressor doesn't
    // release the memory, hence the free after the copy.
    Bytes jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

} // namespace

Bytes PngOf(const PngLayout& layout, int width, int height)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, Flush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency are set before png_write_info, since their chunks must precede the
    // image data. For colour types other than palette and grey, `transparency` has no effect.
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE)
        PngPalette(png, info, layout);
    else if (layout.transparency && layout.colourType == PNG_COLOR_TYPE_GRAY) {
        png_color_16 grey{};
        // Samples equal to 3 become transparent, a value that needs a depth of at least 2 bits.
        grey.gray = 3;
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    png_write_info(png, info);
    std::vector<Bytes> rows;
    std::vector<png_bytep> pointers;
    // The whole picture is kept in memory because png_write_image goes over the rows once for each
    // pass when the layout is interlaced.
    for (int y = 0; y < height; ++y)
        rows.push_back(PngRow(layout, width, y));
    for (Bytes& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes CmykJpeg(int width, int height)
{
    // The defaults for CMYK input keep four components, so no settings are needed. Samples wrap at
    // 256: x = 44, c = 3, y = 0 gives 264, stored as 8.
    return CompressedJpeg(
        width, height, JCS_CMYK, 4, [](jpeg_compress_struct&) {},
        [width](int y, Bytes& row) {
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c)
                    row[std::size_t(x * 4 + c)] = static_cast<unsigned char>(x * (c + 3) + y * 5);
        });
}

Bytes JpegWithOrientation(const Bytes& jpeg, int orientation)
{
    // APP1 "Exif": a little-endian TIFF directory with one entry, Orientation.
    const unsigned char exif[] = {
        0xFF,
        0xE1,
        0,
        34,
        'E',
        'x',
        'i',
        'f',
        0,
        0,
        'I',
        'I',
        42,
        0,
        8,
        0,
        0,
        0,
        1,
        0,
        0x12,
        0x01,
        3,
        0,
        1,
        0,
        0,
        0,
        static_cast<unsigned char>(orientation),
        0,
        0,
        0,
        0,
        0,
        0,
        0,
    };
    Bytes turned = jpeg;
    // The segment goes right after the 2-byte start marker, ahead of the file's other segments.
    // Its length, 34, counts itself (2), the Exif signature (6) and the TIFF part (26), but not
    // the marker. The orientation is cut to one byte.
    turned.insert(turned.begin() + 2, std::begin(exif), std::end(exif));
    return turned;
}

Bytes PngWithCompressedText(std::size_t count, std::size_t inflated, bool afterImageData)
{
    Bytes png = Encoded(".png", TexturedPicture({8, 8}));
    // A zTXt chunk's data: the keyword, its closing zero, then compression method 0, deflate. The
    // zlib stream follows.
    Bytes data = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const Bytes text = Compressed(Bytes(inflated, 'a'));
    data.insert(data.end(), text.begin(), text.end());
    const Bytes chunk = Chunk("zTXt", data);
    Bytes chunks;
    // The text is compressed once and the finished chunk repeated, so the file grows by `count`
    // small chunks that would inflate to `count` × `inflated` bytes.
    for (std::size_t i = 0; i < count; ++i)
        chunks.insert(chunks.end(), chunk.begin(), chunk.end());
    // Right after IHDR, or right before IEND, the last 12 bytes.
    const std::size_t at = afterImageData ? png.size() - 12 : 8 + 25;
    // At the front the offset is 33: the 8-byte signature, then IHDR's 13 bytes of data with the
    // 12 that surround them.
    png.insert(png.begin() + long(at), chunks.begin(), chunks.end());
    return png;
}

namespace
{

// A flat colour picture, progressive, its entropy coding Huffman's or arithmetic.
Bytes FlatProgressiveJpeg(int width, int height, bool arithmetic)
{
    if (!arithmetic) {
        Bytes jpeg;
        cv::imencode(".jpg", cv::Mat(height, width, CV_8UC3, cv::Scalar(40, 90, 200)), jpeg,
                     {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
        return jpeg;
    }
    const auto progressive = [](jpeg_compress_struct& info) {
        info.arith_code = TRUE;
        jpeg_simple_progression(&info);
    };
    // The same colour as on the other path, in RGB order here where OpenCV's Scalar is BGR.
    return CompressedJpeg(width, height, JCS_RGB, 3, progressive, [](int, Bytes& row) {
        for (std::size_t x = 0; x < row.size(); x += 3)
            row[x] = 200, row[x + 1] = 90, row[x + 2] = 40;
    });
}

} // namespace

// Repeats the last scan until the file has `scans` of them. If the encoder already wrote that many
// or more, the picture comes back unchanged.
Bytes JpegWithScans(int width, int height, int scans, bool arithmetic)
{
    Bytes jpeg = FlatProgressiveJpeg(width, height, arithmetic);
    // Entropy-coded data stuffs every 0xFF it holds, so 0xFF 0xDA is always a scan's start.
    std::size_t last = 0;
    int found = 0;
    for (std::size_t at = 2; at + 1 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) {
            last = at;
            ++found;
        }
    // From the last scan's marker up to the 2-byte end marker. Its tables stand before it and stay
    // in force, so the copies, put in before the end marker, decode with them.
    const Bytes scan(jpeg.begin() + long(last), jpeg.end() - 2);
    Bytes more;
    for (int i = found; i < scans; ++i)
        more.insert(more.end(), scan.begin(), scan.end());
    jpeg.insert(jpeg.end() - 2, more.begin(), more.end());
    return jpeg;
}

Bytes JpegWithChromaScans(int width, int height, int scans)
{
    // Eight brightness blocks to each chroma block, the most libjpeg takes: a chroma scan
    // walks a tenth of the blocks.
    const auto subsampled = [](jpeg_compress_struct& info) {
        // The defaults leave chroma at 1 × 1, so a unit holds 4 × 2 + 1 + 1 = 10 blocks.
        info.comp_info[0].h_samp_factor = 4;
        info.comp_info[0].v_samp_factor = 2;
        jpeg_simple_progression(&info);
    };
    Bytes jpeg = CompressedJpeg(width, height, JCS_RGB, 3, subsampled,
                                [](int, Bytes& row) { std::fill(row.begin(), row.end(), 0x70); });
    // libjpeg's ninth scan refines one chroma component; copies of it follow it.
    std::vector<std::size_t> starts;
    for (std::size_t at = 2; at + 1 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA)
            starts.push_back(at);
    // The script jpeg_simple_progression makes for a YCbCr picture has ten scans, so starts[9]
    // exists and is the last one. A script with fewer would break these indices.
    const Bytes scan(jpeg.begin() + long(starts[8]), jpeg.begin() + long(starts[9]));
    Bytes more;
    for (int i = int(starts.size()); i < scans; ++i)
        more.insert(more.end(), scan.begin(), scan.end());
    // The copies go in before the tenth scan, which stays last. With `scans` at 10 or less nothing
    // is added.
    jpeg.insert(jpeg.begin() + long(starts[9]), more.begin(), more.end());
    return jpeg;
}

Bytes DeflateTiff(std::uint32_t width, std::uint32_t height)
{
    // `height` rows a strip makes the one strip hold the whole picture. The cast comes before the
    // product, which in 32 bits would wrap: 65536 × 65536 would give 0.
    return StripTiff(width, height, 8, height, Compressed(Bytes(std::size_t(width) * height, 0x60)));
}

// An 8-bit run-length BMP with every coded pixel at palette index 7. With `endedEarly` only one
// row is coded before the end-of-bitmap code, while the header still declares the full height.
Bytes RunLengthBmp(std::int32_t width, std::int32_t height, bool endedEarly)
{
    Bytes runs;
    for (std::int32_t y = 0; y < (endedEarly ? 1 : height); ++y) {
        // A run's count is one byte, so a row is cut into runs of 255 at most: 600 pixels become
        // 255, 255 and 90.
        for (std::int32_t left = width; left > 0; left -= 255)
            runs.insert(runs.end(), {static_cast<unsigned char>(std::min(left, 255)), 7});
        // A zero count introduces a code: 0, 0 ends the row, and 0, 1 below ends the bitmap.
        runs.insert(runs.end(), {0, 0});
    }
    runs.insert(runs.end(), {0, 1});
    // File header, info header and 256 palette entries of 4 bytes: 1078, which is also where the
    // runs start.
    const std::size_t header = 14 + 40 + 256 * 4;
    Bytes bmp(header, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLittle(bmp, 2, std::uint32_t(header + runs.size()), 4);
    PutLittle(bmp, 10, std::uint32_t(header), 4);
    PutLittle(bmp, 14, 40, 4);
    PutLittle(bmp, 18, std::uint32_t(width), 4);
    PutLittle(bmp, 22, std::uint32_t(height), 4);
    PutLittle(bmp, 26, 1, 2);
    PutLittle(bmp, 28, 8, 2);
    PutLittle(bmp, 30, 1, 4); // 8-bit run lengths
    PutLittle(bmp, 34, std::uint32_t(runs.size()), 4);
    // Entries are stored blue, green, red, zero: index 7 is 0x070E15, written as 0x15, 0x0E, 0x07,
    // 0.
    for (int i = 0; i < 256; ++i)
        PutLittle(bmp, 54 + std::size_t(i) * 4, std::uint32_t(i * 0x010203), 4);
    bmp.insert(bmp.end(), runs.begin(), runs.end());
    return bmp;
}

namespace
{

// A file in memory for OpenJPEG's stream callbacks: the bytes so far and the position of the next
// write, which Skip and Seek may move anywhere, past the end included.
struct Written
{
    Bytes bytes;
    std::size_t at = 0;
};

OPJ_SIZE_T Write(void* data, OPJ_SIZE_T size, void* user)
{
    Written& out = *static_cast<Written*>(user);
    // Grows but never shrinks, so a write after seeking back replaces bytes and keeps what
    // follows. A gap left by a skip is filled with zeros: 10 bytes, position 12 and 4 more to
    // write give 16, with 10 and 11 zero.
    if (out.bytes.size() < out.at + size)
        out.bytes.resize(out.at + size);
    std::memcpy(&out.bytes[out.at], data, size);
    out.at += size;
    return size;
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* user)
{
    // Only the position moves; the bytes skipped come into being with a later write beyond them.
    static_cast<Written*>(user)->at += std::size_t(count);
    return count;
}

OPJ_BOOL Seek(OPJ_OFF_T to, void* user)
{
    static_cast<Written*>(user)->at = std::size_t(to);
    return OPJ_TRUE;
}

} // namespace

Bytes J2kSubsampled(int width, int height)
{
    opj_image_cmptparm_t sampling{};
    // One sample stands for 2 × 2 pixels of the picture, so the component's sides are halved,
    // rounding up: a width of 45 has 23 samples. The image's own x1 and y1 stay in full pixels.
    sampling.dx = sampling.dy = 2;
    sampling.w = OPJ_UINT32(width + 1) / 2;
    sampling.h = OPJ_UINT32(height + 1) / 2;
    sampling.prec = 8;
    opj_image_t* image = opj_image_create(1, &sampling, OPJ_CLRSPC_GRAY);
    image->x1 = OPJ_UINT32(width);
    image->y1 = OPJ_UINT32(height);
    for (OPJ_UINT32 i = 0; i < sampling.w * sampling.h; ++i)
        image->comps[0].data[i] = OPJ_INT32(i * 37 % 251);
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.numresolution = 3;
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_J2K);
    Written out;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    // No function to free the user data is given: `out` is a local that must survive the stream.
    opj_stream_set_user_data(stream, &out, nullptr);
    opj_stream_set_write_function(stream, Write);
    opj_stream_set_skip_function(stream, Skip);
    opj_stream_set_seek_function(stream, Seek);
    // The steps must run in this order, and the first to fail skips the rest. The objects are
    // destroyed either way, and a failure is returned as empty bytes.
    const bool made = opj_setup_encoder(codec, &parameters, image) &&
                      opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                      opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return made ? out.bytes : Bytes();
}

// Encodes the planes as they are, under the colour space number given. There must be at least one
// plane, and all of them need one 8-bit channel and the first one's size, from which each
// component's memory is laid out.
Bytes Jp2InColourSpace(const std::vector<cv::Mat>& planes, int colourSpace)
{
    std::vector<opj_image_cmptparm_t> sampling(planes.size());
    for (opj_image_cmptparm_t& component : sampling) {
        component.dx = component.dy = 1;
        component.w = OPJ_UINT32(planes[0].cols);
        component.h = OPJ_UINT32(planes[0].rows);
        component.prec = 8;
    }
    opj_image_t* image = opj_image_create(OPJ_UINT32(planes.size()), sampling.data(), OPJ_COLOR_SPACE(colourSpace));
    image->x1 = OPJ_UINT32(planes[0].cols);
    image->y1 = OPJ_UINT32(planes[0].rows);
    // The component's samples lie row after row without gaps, whereas a Mat's rows may be padded,
    // so they are copied one at a time.
    for (std::size_t c = 0; c < planes.size(); ++c)
        for (int y = 0; y < planes[c].rows; ++y)
            for (int x = 0; x < planes[c].cols; ++x)
                image->comps[c].data[std::size_t(y) * std::size_t(planes[c].cols) + std::size_t(x)] =
                    planes[c].at<unsigned char>(y, x);
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.numresolution = 3;
    // Turns off the transform that mixes the first three components, so each plane is coded by
    // itself.
    parameters.tcp_mct = 0;
    // The JP2 container has a box that names the colour space, which a bare code stream lacks.
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_JP2);
    Written out;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    opj_stream_set_user_data(stream, &out, nullptr);
    opj_stream_set_write_function(stream, Write);
    opj_stream_set_skip_function(stream, Skip);
    opj_stream_set_seek_function(stream, Seek);
    const bool made = opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream) &&
                      opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return made ? out.bytes : Bytes();
}
