/*
 * Finds a picture's declared width and height by reading a few bytes at known offsets, without a
 * decoding library. DeclaredPictureSize matches the file's first bytes against each signature and
 * hands a Header to that format's function, which walks to the size fields. The functions read
 * through Header at absolute positions, except that the PNM numbers are taken from the stream in
 * sequence. Sizes then pass through Dimensions, and a failed read on the way gives an empty
 * result.
 */
#include "PictureHeader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <limits>
#include <string>

namespace {

using Size = std::optional<cv::Size>;

class Header
{
public:
    explicit Header(std::istream& file) : m_file(file) {}

    bool Bytes(std::int64_t at, std::uint8_t* out, std::size_t count)
    {
        // A short read leaves the fail bit set, which would make the next seekg fail too. Clearing
        // first keeps each read independent of the one before.
        m_file.clear();
        m_file.seekg(at);
        m_file.read(reinterpret_cast<char*>(out), std::streamsize(count));
        return m_file && m_file.gcount() == std::streamsize(count);
    }

    // Takes 1 to 4 bytes, the size of `raw`. The bytes 01 02 give 0x0102 in big-endian order and
    // 0x0201 in little-endian.
    std::optional<std::uint32_t> Number(std::int64_t at, int bytes, bool bigEndian)
    {
        std::array<std::uint8_t, 4> raw{};
        if (!Bytes(at, raw.data(), std::size_t(bytes)))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint32_t(raw[std::size_t(bigEndian ? i : bytes - 1 - i)]) << (8 * (bytes - 1 - i));
        return value;
    }

    std::optional<std::uint32_t> Be(std::int64_t at, int bytes) { return Number(at, bytes, true); }
    std::optional<std::uint32_t> Le(std::int64_t at, int bytes) { return Number(at, bytes, false); }

    bool Starts(const std::string& magic, std::int64_t at = 0)
    {
        std::string bytes(magic.size(), '\0');
        return Bytes(at, reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()) &&
               bytes == magic;
    }

    std::istream& File() { return m_file; }

private:
    std::istream& m_file;
};

// Passes on missing numbers as no size, so callers need not check their reads first. Zero is
// refused, and so is anything above the int range, which would turn negative in cv::Size.
Size Dimensions(std::optional<std::uint32_t> width, std::optional<std::uint32_t> height)
{
    constexpr std::uint32_t kLargest = std::numeric_limits<int>::max();
    if (!width || !height || *width == 0 || *height == 0 || *width > kLargest ||
        *height > kLargest)
        return std::nullopt;
    return cv::Size(int(*width), int(*height));
}

Size Bmp(Header& header)
{
    const auto infoSize = header.Le(14, 4);
    if (!infoSize)
        return std::nullopt;
    // The oldest header stores 16-bit sizes; the later ones 32-bit, the height signed.
    if (*infoSize == 12)
        return Dimensions(header.Le(18, 2), header.Le(20, 2));
    const auto height = header.Le(22, 4);
    if (!height)
        return std::nullopt;
    // A negative height marks rows stored from the top down: 0xFFFFFE20 is -480, so 480 rows.
    // Taking the absolute value in 64 bits keeps the lowest 32-bit number from overflowing;
    // Dimensions then refuses it.
    const std::int64_t rows = std::llabs(std::int64_t(std::int32_t(*height)));
    return Dimensions(header.Le(18, 4), std::uint32_t(std::min<std::int64_t>(rows, UINT32_MAX)));
}

bool IsFrameMarker(std::uint8_t marker)
{
    // SOF0 to SOF15, less DHT, JPG and DAC, which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
           marker != 0xCC;
}

Size Jpeg(Header& header)
{
    // Just past the two-byte start-of-image marker. From here `at` stands on a marker at the top
    // of each round.
    std::int64_t at = 2;
    for (;;) {
        std::uint8_t marker[2];
        if (!header.Bytes(at, marker, 2) || marker[0] != 0xFF)
            return std::nullopt;
        if (marker[1] == 0xFF) { // fill byte
            ++at;
            continue;
        }
        at += 2;
        if (marker[1] == 0x01 || (marker[1] >= 0xD0 && marker[1] <= 0xD7))
            continue; // no segment follows
        if (marker[1] == 0xD8 || marker[1] == 0xD9 || marker[1] == 0xDA)
            return std::nullopt; // image data before any frame header
        // `at` is now on the segment's length: two bytes of length and one of sample precision
        // come before the height, and the width follows it.
        if (IsFrameMarker(marker[1]))
            return Dimensions(header.Be(at + 5, 2), header.Be(at + 3, 2));
        // The length counts its own two bytes, so a smaller value is malformed. A segment whose
        // length field is at 4 and holds 16 puts the next marker at 20.
        const auto length = header.Be(at, 2);
        if (!length || *length < 2)
            return std::nullopt;
        at += *length;
    }
}

Size Png(Header& header)
{
    // The 8-byte signature and the chunk's 4-byte length come before its name.
    if (!header.Starts("IHDR", 12))
        return std::nullopt;
    return Dimensions(header.Be(16, 4), header.Be(20, 4));
}

Size Tiff(Header& header, bool bigEndian)
{
    const auto directory = header.Number(4, 4, bigEndian);
    if (!directory)
        return std::nullopt;
    const auto entries = header.Number(*directory, 2, bigEndian);
    if (!entries)
        return std::nullopt;
    std::optional<std::uint32_t> width;
    std::optional<std::uint32_t> height;
    for (std::uint32_t i = 0; i < *entries; ++i) {
        // Entries are 12 bytes each, after a 2-byte count: with the directory at 8, the first is
        // at 10 and the second at 22.
        const std::int64_t entry = std::int64_t(*directory) + 2 + 12 * std::int64_t(i);
        const auto tag = header.Number(entry, 2, bigEndian);
        const auto type = header.Number(entry + 2, 2, bigEndian);
        if (!tag || !type)
            return std::nullopt;
        // Tags 256 and 257 are the image's width and height.
        if (*tag != 256 && *tag != 257)
            continue;
        // SHORT or LONG, stored in the entry itself.
        if (*type != 3 && *type != 4)
            return std::nullopt;
        (*tag == 256 ? width : height) = header.Number(entry + 8, *type == 3 ? 2 : 4, bigEndian);
    }
    return Dimensions(width, height);
}

// The next decimal number of a PBM/PGM/PPM header, past white space and comments.
std::optional<std::uint32_t> AsciiNumber(std::istream& file)
{
    // Reading stops one character past the number, so in "640 480" the first call takes the space
    // as well and the second starts at the 4.
    int c = file.get();
    while (c == '#' || std::isspace(c)) {
        if (c == '#')
            while (c != '\n' && c != '\r' && c != EOF)
                c = file.get();
        c = file.get();
    }
    std::uint64_t value = 0;
    bool digits = false;
    for (; c != EOF && std::isdigit(c); c = file.get()) {
        value = value * 10 + std::uint64_t(c - '0');
        // Checked after every digit, so that a long run of them cannot overflow the 64-bit value.
        if (value > UINT32_MAX)
            return std::nullopt;
        digits = true;
    }
    if (!digits)
        return std::nullopt;
    return std::uint32_t(value);
}

Size Pnm(Header& header)
{
    std::uint8_t start[3];
    if (!header.Bytes(0, start, 3) || start[1] < '1' || start[1] > '6' ||
        !std::isspace(start[2]))
        return std::nullopt;
    // Goes back to the white space that Bytes has already read, as AsciiNumber continues from the
    // stream's own position.
    header.File().seekg(2);
    const auto width = AsciiNumber(header.File());
    const auto height = AsciiNumber(header.File());
    return Dimensions(width, height);
}

// The image header box inside the JP2 header box of a JPEG 2000 file.
Size Jp2(Header& header)
{
    // `at` is the start of the current box, and `end` is where the header box stops once one has
    // been entered; reaching it without an "ihdr" gives no size.
    std::int64_t at = 0;
    std::int64_t end = std::numeric_limits<std::int64_t>::max();
    for (;;) {
        const auto length = header.Be(at, 4);
        std::array<std::uint8_t, 4> type{};
        if (!length || !header.Bytes(at + 4, type.data(), 4) || at >= end)
            return std::nullopt;
        const std::string name(type.begin(), type.end());
        if (name == "ihdr")
            return Dimensions(header.Be(at + 12, 4), header.Be(at + 8, 4));
        if (name == "jp2h") { // a box of boxes: look inside it
            // Only the 8-byte box head is stepped over: a "jp2h" at 32 with length 45 sets `end`
            // to 77 and goes on at 40. Length 0 means the box runs to the end of the file, so no
            // new bound is set.
            end = *length == 0 ? end : at + *length;
            at += 8;
            continue;
        }
        if (*length < 8) // a box running to the end of the file, or a 64-bit one
            return std::nullopt;
        at += *length;
    }
}

Size J2kCodestream(Header& header)
{
    // SIZ: the reference grid's size less the image's offset in it.
    const auto gridWidth = header.Be(8, 4);
    const auto gridHeight = header.Be(12, 4);
    const auto left = header.Be(16, 4);
    const auto top = header.Be(20, 4);
    // The offsets must be smaller than the grid, or the unsigned subtraction below would wrap.
    if (!gridWidth || !gridHeight || !left || !top || *left >= *gridWidth || *top >= *gridHeight)
        return std::nullopt;
    return Dimensions(*gridWidth - *left, *gridHeight - *top);
}

} // namespace

// Needs a seekable stream. The reading position and error flags are left as the last read set
// them, so a caller that goes on using the stream has to clear and rewind it.
std::optional<cv::Size> DeclaredPictureSize(std::istream& file)
{
    Header header(file);
    if (header.Starts("BM"))
        return Bmp(header);
    if (header.Starts("\xFF\xD8\xFF"))
        return Jpeg(header);
    if (header.Starts("\x89PNG\r\n\x1A\n"))
        return Png(header);
    // The length is given because a plain literal would end at its NUL and drop that byte from the
    // comparison.
    if (header.Starts(std::string("II*\0", 4)))
        return Tiff(header, false);
    if (header.Starts(std::string("MM\0*", 4)))
        return Tiff(header, true);
    if (header.Starts("P"))
        return Pnm(header);
    // Sun raster: big-endian width and height directly after the signature.
    if (header.Starts("\x59\xA6\x6A\x95"))
        return Dimensions(header.Be(4, 4), header.Be(8, 4));
    if (header.Starts(std::string("\0\0\0\x0CjP  \r\n\x87\n", 12)))
        return Jp2(header);
    if (header.Starts("\xFF\x4F\xFF\x51"))
        return J2kCodestream(header);
    return std::nullopt;
}
