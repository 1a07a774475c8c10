// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RasterRows.h"

// Takes the last byte first, so that the byte at `at` ends lowest: 34 12 gives 0x1234.
std::uint32_t RasterBytes::Little(std::uint64_t at, int count) const
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | m_data[at + std::uint64_t(i)];
    return value;
}

// Checks no bounds, like Little(): the caller asks Has() first.
std::uint32_t RasterBytes::Big(std::uint64_t at, int count) const
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | m_data[at + std::uint64_t(i)];
    return value;
}
