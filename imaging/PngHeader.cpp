#include "FormatHeaders.h"
#include "PictureBytes.h"

#include <png.h>

#include <cstdint>

namespace {

// libpng reads every chunk before the first image data, checking each one's CRC; the
// metadata of a real file is far smaller than this.
constexpr std::uint64_t kMaxBytesBeforeImageData = 4 * 1024 * 1024;

struct Source
{
    PictureBytes* bytes;
    std::uint64_t at;
};

void Read(png_structp png, png_bytep out, png_size_t count)
{
    Source& source = *static_cast<Source*>(png_get_io_ptr(png));
    if (source.at + count > kMaxBytesBeforeImageData ||
        source.bytes->Read(source.at, out, count) != count)
        png_error(png, "header cut short or too long");
    source.at += count;
}

// Unlike libpng's own handler, which prints the message first.
[[noreturn]] void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void Silent(png_structp, png_const_charp) {}

} // namespace

PictureCheck PngHeader(PictureBytes& bytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
    if (png == nullptr)
        return Damaged();
    png_infop info = png_create_info_struct(png);
    Source source{&bytes, 0};
    // Whatever libpng refuses while reading the header is a damaged file to the decoder too.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Damaged();
    }
    png_set_read_fn(png, &source, Read);
    png_read_info(png, info);
    const PictureCheck check = DeclaredSize(png_get_image_width(png, info), png_get_image_height(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
    return check;
}
