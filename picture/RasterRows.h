// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

// The fixed fields and rows of the simple uncompressed formats (BMP, PBM/PGM/PPM, Sun
// raster), read within the file's bytes: every read that would go past the end fails.
class RasterBytes
{
public:
    RasterBytes(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Has(std::uint64_t at, std::uint64_t count) const { return at <= m_size && count <= m_size - at; }
    const unsigned char* At(std::uint64_t at) const { return m_data + at; }
    std::size_t Size() const { return m_size; }
    std::uint32_t Little(std::uint64_t at, int count) const;
    std::uint32_t Big(std::uint64_t at, int count) const;

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

// The `index`-th sample of `bits` bits (1, 2, 4 or 8) of a packed row, most significant first.
inline unsigned PackedSample(const unsigned char* row, std::uint32_t index, int bits)
{
    const std::uint32_t bit = index * std::uint32_t(bits);
    return (row[bit / 8] >> (8 - bits - int(bit % 8))) & ((1u << bits) - 1);
}
