// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>

// What a helper program that decodes a picture apart from the editor hands back, and what
// it may spend doing it. The helper reads the file's bytes on its standard input and
// writes, on its standard output (a file, never a pipe), a header followed by the
// picture's rows of red, green, blue and alpha.
//
// It writes the header twice: once it has read the picture's size from the file, with no
// bytes, so that the editor can hold it to the budget of that size while it decodes; and
// once every row is written, with their number of bytes.

struct ApartHeader
{
    char mark[8];
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t bytes;
};
static_assert(sizeof(ApartHeader) == 24, "the header is the same in both programs");

constexpr char kApartMark[8] = {'S', 'a', 'g', 'o', 'm', 'a', 'r', '1'};

/// What a helper may spend: CPU time over all its threads, wall time from its start (for
/// a helper that waits on nothing and spends nothing), and resident memory.
struct ApartLimits
{
    std::chrono::milliseconds cpu;
    std::chrono::milliseconds wall;
    std::uint64_t memory;
};

/// The limits for a helper that has declared a picture of `pixels` pixels, 0 while it has
/// declared none: a second of CPU and 256 MB beyond what an honest picture of that size
/// costs its library (so that a helper ended for its memory, seen a few milliseconds late,
/// still stays under 300 MB), and a wall time that leaves room for a machine busy with
/// other work.
inline ApartLimits DecodeLimits(std::uint64_t pixels)
{
    // An honest 12-megapixel HEIC decodes in 0.8 s and 175 MB: about 70 ns and 15 bytes a
    // pixel, here rounded up to 100 ns and 16 bytes.
    const auto cpu = std::chrono::milliseconds(1000) + std::chrono::milliseconds(pixels / 10'000);
    return {cpu, std::chrono::seconds(10) + 4 * cpu, (256ull << 20) + 16 * pixels};
}
