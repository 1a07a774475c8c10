// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureDecoders.h"

#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>

namespace
{

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::size_t kEntrySize = 12;
// Where OpenCV's reader takes the first directory's entry count from, whatever the header's
// offset says: the directory's entries are then read from that offset.
constexpr std::size_t kEntryCountAt = 8;

// An Exif block read OpenCV's way: little-endian only when it starts "II"; anything read
// past its end ends the reading.
class Exif
{
public:
    Exif(const unsigned char* data, std::size_t size) : m_data(data), m_size(size)
    {
        m_little = size >= 2 && data[0] == data[1] && data[0] == 'I';
    }

    std::optional<std::uint32_t> Number(std::size_t at, int bytes) const
    {
        if (at + std::size_t(bytes) > m_size)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint32_t(m_data[at + std::size_t(i)]) << (8 * (m_little ? i : bytes - 1 - i));
        return value;
    }

    // Whether the value of a tag OpenCV's reader decodes lies within the block; it stops
    // reading at the first that does not.
    bool ValueFits(std::uint16_t tag, std::size_t entry) const
    {
        switch (tag) {
        case 0x010E:
        case 0x010F:
        case 0x0110:
        case 0x0131:
        case 0x0132:
        case 0x8298: // texts
            return TextFits(entry);
        case 0x011A:
        case 0x011B: // one rational elsewhere
            return RationalsFit(entry, 1);
        case 0x013E: // white point
            return RationalsFit(entry, 2);
        case 0x0211: // YCbCr coefficients
            return RationalsFit(entry, 3);
        case 0x013F:
        case 0x0214: // primaries, reference black and white
            return RationalsFit(entry, 6);
        case 0x0128:
        case 0x0213: // short values in the entry
            return Number(entry + 8, 2).has_value();
        default:
            return true;
        }
    }

private:
    bool TextFits(std::size_t entry) const
    {
        const auto length = Number(entry + 4, 4);
        if (!length)
            return false;
        std::optional<std::uint32_t> at = std::uint32_t(8);
        if (*length > 4)
            at = Number(entry + 8, 4);
        return at && std::uint64_t(*at) + *length <= m_size;
    }

    bool RationalsFit(std::size_t entry, int count) const
    {
        const auto at = Number(entry + 8, 4);
        return at && Number(std::size_t(*at) + std::size_t(count) * 8 - 4, 4).has_value();
    }

    const unsigned char* m_data;
    std::size_t m_size;
    bool m_little;
};

} // namespace

int ExifOrientation(const unsigned char* data, std::size_t size)
{
    const Exif exif(data, size);
    const auto mark = exif.Number(2, 2);
    const auto first = exif.Number(4, 4);
    const auto count = exif.Number(kEntryCountAt, 2);
    if (!mark || *mark != 42 || !first || !count)
        return 1;
    std::size_t entry = std::size_t(*first) + 2;
    for (std::uint32_t i = 0; i < *count; ++i, entry += kEntrySize) {
        const auto tag = exif.Number(entry, 2);
        if (!tag || !exif.ValueFits(std::uint16_t(*tag), entry))
            return 1;
        if (*tag == kOrientationTag) {
            const auto orientation = exif.Number(entry + 8, 2);
            return orientation ? int(*orientation) : 1;
        }
    }
    return 1;
}

void ApplyOrientation(int orientation, cv::Mat& picture)
{
    // Rows and columns as the tag describes the stored picture: 2 to 4 mirror it, 5 to 8
    // swap rows and columns first.
    if (orientation >= 5 && orientation <= 8)
        cv::transpose(picture, picture);
    switch (orientation) {
    case 2:
    case 6:
        cv::flip(picture, picture, 1);
        break;
    case 3:
    case 7:
        cv::flip(picture, picture, -1);
        break;
    case 4:
    case 8:
        cv::flip(picture, picture, 0);
        break;
    default:
        break;
    }
}
