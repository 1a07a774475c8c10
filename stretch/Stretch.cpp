// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Stretch.h"

#include <algorithm>

// Works out a stretched picture row by row and hands each finished row to a sink, so the whole
// destination picture is never held. StretchSpans and NearestSources turn one axis into a table;
// StretchAveraging and StretchNearest build one table for the columns and one for the rows, then
// walk them. Both reuse a single output buffer, so a sink must use or copy a row before it
// returns.
std::vector<StretchSpan> StretchSpans(int sourceLength, int destinationLength)
{
    std::vector<StretchSpan> spans;
    spans.reserve(static_cast<std::size_t>(sourceLength) + destinationLength);
    // Positions run from 0 to sourceLength × destinationLength, and each span ends at the nearer
    // pixel border. For 3 onto 2 the source borders are 2, 4, 6 and the destination's 3, 6, which
    // gives weights 2, 1, 1, 2: each destination pixel gets 3.
    std::int64_t position = 0;
    for (int s = 0, d = 0; s < sourceLength && d < destinationLength;) {
        const std::int64_t sourceEnd = std::int64_t(s + 1) * destinationLength;
        const std::int64_t destinationEnd = std::int64_t(d + 1) * sourceLength;
        const std::int64_t end = std::min(sourceEnd, destinationEnd);
        spans.push_back({s, d, static_cast<std::uint32_t>(end - position), end == destinationEnd});
        position = end;
        // Where both borders coincide both indices advance, so that no span of zero weight
        // follows.
        s += end == sourceEnd;
        d += end == destinationEnd;
    }
    return spans;
}

std::vector<int> NearestSources(int sourceLength, int destinationLength)
{
    std::vector<int> sources(static_cast<std::size_t>(std::max(0, destinationLength)));
    // This is (d + 1/2) × source / destination in integers, rounded down: 3 onto 2 gives 3/4 = 0
    // and 9/4 = 2.
    for (int d = 0; d < destinationLength; ++d)
        sources[d] = int((std::int64_t(2 * d + 1) * sourceLength) / (2 * std::int64_t(destinationLength)));
    return sources;
}

namespace
{

// Adds one source row, reduced to the destination's width, into sums.
void SumRow(const std::uint8_t* row, const std::vector<StretchSpan>& columns, std::uint32_t* sums,
            int destWidth)
{
    std::fill(sums, sums + 3 * std::size_t(destWidth), 0u);
    for (const StretchSpan& span : columns) {
        const std::uint8_t* pixel = row + 3 * span.source;
        std::uint32_t* sum = sums + 3 * span.destination;
        sum[0] += span.weight * pixel[0];
        sum[1] += span.weight * pixel[1];
        sum[2] += span.weight * pixel[2];
    }
}

} // namespace

// One pass over the source, one row of sums each way.
void StretchAveraging(const BgrPixels& source, int destWidth, int destHeight, const StretchWindow& window,
                      const StretchRowSink& sink)
{
    const std::vector<StretchSpan> columns = StretchSpans(source.width, destWidth);
    const std::vector<StretchSpan> rows = StretchSpans(source.height, destHeight);
    // A destination pixel's column weights add up to source.width and its row weights to
    // source.height, so their products add up to this.
    const std::uint64_t total = std::uint64_t(source.width) * std::uint64_t(source.height);
    std::vector<std::uint32_t> rowSums(3 * std::size_t(destWidth));
    std::vector<std::uint64_t> sums(3 * std::size_t(destWidth), 0);
    std::vector<std::uint8_t> out(3 * std::size_t(destWidth), 0);
    int summedRow = -1;
    for (const StretchSpan& span : rows) {
        // A source row that straddles two destination rows has a span in each; its sums are kept
        // for the second.
        if (span.source != summedRow) {
            SumRow(source.Row(span.source), columns, rowSums.data(), destWidth);
            summedRow = span.source;
        }
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += std::uint64_t(span.weight) * rowSums[i];
        if (!span.closesDestination)
            continue;
        if (span.destination >= window.firstY && span.destination < window.lastY) {
            for (std::size_t i = 3 * std::size_t(window.firstX); i < 3 * std::size_t(window.lastX); ++i)
                out[i] = AreaMean(sums[i], total);
            sink(span.destination, out.data());
        }
        // Rows outside the window are summed too, so this must run for them as well, or they would
        // leak into the next row.
        std::fill(sums.begin(), sums.end(), 0);
    }
}

void StretchNearest(const BgrPixels& source, int destWidth, int destHeight, const StretchWindow& window,
                    const StretchRowSink& sink)
{
    const std::vector<int> columns = NearestSources(source.width, destWidth);
    const std::vector<int> rows = NearestSources(source.height, destHeight);
    std::vector<std::uint8_t> out(3 * std::size_t(std::max(0, window.lastX)), 0);
    // The window must lie within the destination, since y and x index the tables directly.
    for (int y = window.firstY; y < window.lastY; ++y) {
        const std::uint8_t* row = source.Row(rows[y]);
        for (int x = window.firstX; x < window.lastX; ++x)
            std::copy_n(row + 3 * std::size_t(columns[x]), 3, out.data() + 3 * std::size_t(x));
        sink(y, out.data());
    }
}
