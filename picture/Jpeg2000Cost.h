// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

class PictureBytes;

// OpenJPEG sets up a few kilobytes for every tile and every component of a tile while
// it reads the main header, before anything is decoded: a 200-byte code stream that cuts
// 9999 × 9999 into 40 × 40 tiles takes it three seconds and 400 MB. Reading the header,
// and decoding, cost it some tens of microseconds a tile even when the tiles hold nothing,
// so what passes stays under a tenth of a second; real files come in one tile or a few
// hundred large ones (a 64-megapixel picture in tiles of 512 × 512 has 768 of three
// components).
constexpr std::uint64_t kMaxJpeg2000TileComponents = 1024;
// Grey, grey with alpha, colour, colour with alpha: OpenJPEG holds four bytes a sample of
// every component, so more components would multiply the picture's memory.
constexpr std::uint32_t kMaxJpeg2000Components = 4;

// What OpenJPEG sets up to decode a code stream, counted from every header that can ask
// for it: the main header and every tile-part header after it, whose coding styles
// override the main one's for their tile.
struct Jpeg2000Cost
{
    std::uint64_t tileComponents = 0;
    std::uint32_t components = 0;
    std::uint64_t codeBlocks = 0;
    std::uint64_t precincts = 0;
    std::uint64_t packets = 0;
    std::uint64_t tileParts = 0;
    /// The picture's pixels, and whether a component the game shows (grey, or the first
    /// three) has fewer samples than the picture has pixels: OpenJPEG would decode it, at
    /// four bytes a sample, before the game could refuse it.
    std::uint64_t pixels = 0;
    bool subsampled = false;
};

// Walks the code stream that starts at `at`, marker by marker; nothing when it does not
// start with a size segment, or its headers are broken or beyond the walk's bounds.
std::optional<Jpeg2000Cost> Jpeg2000CostOf(PictureBytes& bytes, std::uint64_t at);
