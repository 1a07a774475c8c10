// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The arithmetic of stretching 24-bit blue-green-red pixels onto a display area, apart
// from any window system, so that whatever works out a stretched picture another way
// gets the very same pixels.

/// Rows of 24-bit blue-green-red pixels from the top; `stride` is negative for rows that
/// are stored from the bottom up.
struct BgrPixels
{
    const std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    const std::uint8_t* Row(int y) const { return top + stride * y; }
};

/// The destination rows and columns wanted: those outside are not worked out.
struct StretchWindow
{
    int firstX, lastX, firstY, lastY; // half-open
};

/// Receives destination row y, the destination's width in pixels; only the window's
/// columns are set.
using StretchRowSink = std::function<void(int y, const std::uint8_t* row)>;

/// One overlap of a source pixel and a destination pixel along one axis, measured in
/// units of 1/(source length × destination length), so that every weight is an integer
/// and the weights of each destination pixel add up to the source length.
struct StretchSpan
{
    int source;
    int destination;
    std::uint32_t weight;
    bool closesDestination;
};

/// The overlaps in order of source and destination both.
std::vector<StretchSpan> StretchSpans(int sourceLength, int destinationLength);
/// For each destination pixel, the source pixel whose centre lies nearest its centre.
std::vector<int> NearestSources(int sourceLength, int destinationLength);
/// A destination channel from the sum of its weighted source channels, weights adding
/// up to `total`: rounded to the nearest, halves up.
inline std::uint8_t AreaMean(std::uint64_t sum, std::uint64_t total)
{
    return std::uint8_t((sum + total / 2) / total);
}

/// Area averaging (the halftone mode): each destination pixel is the mean of the source
/// pixels it covers, each weighted by how much of it it covers.
void StretchAveraging(const BgrPixels& source, int destWidth, int destHeight, const StretchWindow& window,
                      const StretchRowSink& sink);
/// Single pixels (the colour-on-colour mode): each destination pixel is its nearest
/// source pixel, with no blending.
void StretchNearest(const BgrPixels& source, int destWidth, int destHeight, const StretchWindow& window,
                    const StretchRowSink& sink);
