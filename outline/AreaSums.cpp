// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AreaSums.h"

#include "OutlinePixels.h"
#include "RevealLevels.h"
#include "StripTeam.h"

#include <Stretch.h>

#include <algorithm>
#include <array>
#include <limits>

namespace
{

// Pixels of 24 bits in rows padded to whole 32-bit words, as a device bitmap holds them.
cv::Mat PaddedRows(int height, int width)
{
    // An empty area still gets a `CV_8UC3` image with the sides it was given, negative ones taken
    // as 0, so callers can rely on its type and size.
    if (width <= 0 || height <= 0)
        return cv::Mat(std::max(height, 0), std::max(width, 0), CV_8UC3);
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets rows of 16. The view
    // returned is 5 pixels wide, steps by 16 and shares ownership of the storage.
    const int rowBytes = (width * 3 + 3) & ~3;
    const cv::Mat storage(height, rowBytes, CV_8UC1);
    return storage.colRange(0, width * 3).reshape(3);
}

} // namespace

// Works out once what depends on the picture's size and the placement, so that later masks, levels
// and single pixels need no stretch arithmetic. `m_picture` shares the caller's pixels, which is
// what lets `Of` compare addresses; they must not be altered while the sums are in use.
AreaSums::AreaSums(const cv::Mat& picture, const AreaPlacement& placement)
    : m_picture(picture), m_placement(placement)
{
    CV_Assert(picture.type() == CV_8UC3 && picture.cols < kLargestPackedSide &&
              picture.rows < kLargestPackedSide);
    const int width = std::max(0, placement.width);
    const int height = std::max(0, placement.height);
    m_fitted = PaddedRows(height, width);
    if (Averaged()) {
        // Weights are counted in units that give a whole source column the weight `width` and an
        // area column the total `picture.cols`. With 3 columns onto 2, source column 0 becomes {0,
        // 2, 0}, column 1, which straddles the border, {0, 1, 1}, and column 2 {1, 2, 0}.
        m_columns.assign(std::size_t(picture.cols), Column{0, 0, 0});
        std::vector<bool> seen(std::size_t(picture.cols), false);
        for (const StretchSpan& span : StretchSpans(picture.cols, width)) {
            Column& column = m_columns[std::size_t(span.source)];
            if (!seen[std::size_t(span.source)]) {
                column.first = span.destination;
                column.weight = span.weight;
                seen[std::size_t(span.source)] = true;
            } else {
                // A reduction in width: no source column reaches over more than two.
                column.nextWeight = span.weight;
            }
        }
        // The spans of source row y are those from `m_rowStart[y]` up to, not including,
        // `m_rowStart[y + 1]`. With 3 rows onto 2 there are four spans, the middle row having two,
        // and the starts are 0, 1, 3, 4.
        m_rowStart.assign(std::size_t(picture.rows) + 1, 0);
        for (const StretchSpan& span : StretchSpans(picture.rows, height)) {
            m_rowSpans.push_back({span.destination, span.weight});
            m_rowStart[std::size_t(span.source) + 1] = std::uint32_t(m_rowSpans.size());
        }
        // A source row without a span would keep its 0 and break the rising order that the
        // searches in `SumRows` need; it takes over the end before it, which makes its range
        // empty.
        for (std::size_t y = 1; y < m_rowStart.size(); ++y)
            m_rowStart[y] = std::max(m_rowStart[y], m_rowStart[y - 1]);
        // Three more: the second column of the area's last pixel, always of weight 0.
        m_sums.assign(3 * std::size_t(width) * height + 3, 0);
        // The new bitmap's bytes are not initialised, so all rows count as changed until `Fitted`
        // has written them.
        m_changedRows.assign(std::size_t(height), 1);
    } else {
        // The source pixels are fetched here once; afterwards an outline merely chooses, for each
        // area pixel, between its entry in `m_taken` and black. `m_fitted` itself holds no outline
        // until a mask, the whole picture or levels have been set.
        m_sourceColumns = NearestSources(picture.cols, width);
        m_sourceRows = NearestSources(picture.rows, height);
        m_taken.create(height, width, CV_8UC3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m_taken.at<cv::Vec3b>(y, x) =
                    picture.at<cv::Vec3b>(m_sourceRows[std::size_t(y)], m_sourceColumns[std::size_t(x)]);
    }
}

// Costs time by the number of pixels passed, not by the size of the picture, which is what makes a
// small step in the threshold cheap. The direction is a template argument, so the inner loop need
// not test it at run time.
template <bool adding>
void AreaSums::Apply(const std::uint32_t* first, const std::uint32_t* last)
{
    const std::size_t width = std::size_t(m_placement.width);
    std::uint64_t* sums = m_sums.data();
    const std::uint8_t* pixels = m_picture.data;
    const std::size_t step = m_picture.step[0];
    const Column* columns = m_columns.data();
    const std::uint32_t* rowStart = m_rowStart.data();
    const RowSpan* rowSpans = m_rowSpans.data();
    std::uint8_t* changed = m_changedRows.data();
    for (const std::uint32_t* p = first; p != last; ++p) {
        const std::uint32_t x = std::uint32_t(PixelX(*p));
        const std::uint32_t y = std::uint32_t(PixelY(*p));
        const std::uint8_t* colour = pixels + y * step + 3 * x;
        const std::uint64_t b = colour[0], g = colour[1], r = colour[2];
        const Column& column = columns[x];
        for (std::uint32_t k = rowStart[y]; k < rowStart[y + 1]; ++k) {
            const RowSpan& span = rowSpans[k];
            // Without this mark `Fitted` would go on returning the row's old pixels.
            changed[span.destination] = 1;
            std::uint64_t* sum =
                sums + 3 * (std::size_t(span.destination) * width + std::size_t(column.first));
            // A source pixel's share of an area pixel is the product of its row and column
            // weights. Where the column lies in one area column `w1` is 0, so the second three
            // sums, which at the right edge belong to the next row, stay as they are.
            const std::uint64_t w0 = std::uint64_t(span.weight) * column.weight;
            const std::uint64_t w1 = std::uint64_t(span.weight) * column.nextWeight;
            // Unsigned sums: what is taken away is exactly what was added, whatever the order.
            if (adding) {
                sum[0] += w0 * b, sum[1] += w0 * g, sum[2] += w0 * r;
                sum[3] += w1 * b, sum[4] += w1 * g, sum[5] += w1 * r;
            } else {
                sum[0] -= w0 * b, sum[1] -= w0 * g, sum[2] -= w0 * r;
                sum[3] -= w1 * b, sum[4] -= w1 * g, sum[5] -= w1 * r;
            }
        }
    }
}

// Nothing records which pixels are in the sums: one that is added twice counts twice.
void AreaSums::Add(const std::uint32_t* first, const std::uint32_t* last)
{
    Apply<true>(first, last);
}

// The pixels must be in the sums already; taking away one that is not would wrap the unsigned
// values round.
void AreaSums::Remove(const std::uint32_t* first, const std::uint32_t* last)
{
    Apply<false>(first, last);
}

void AreaSums::Clear()
{
    std::fill(m_sums.begin(), m_sums.end(), 0);
    std::fill(m_changedRows.begin(), m_changedRows.end(), 1);
}

// `sums` must be as long as `Current()`, as the groups from `SumByFirstShown` are: the copy goes
// into the existing buffer and does not resize it.
void AreaSums::SetCurrent(const Sums& sums)
{
    std::copy(sums.begin(), sums.end(), m_sums.begin());
    std::fill(m_changedRows.begin(), m_changedRows.end(), 1);
}

void AreaSums::SetMask(const cv::Mat& mask)
{
    SumMask(mask, nullptr);
}

void AreaSums::SetMask(const cv::Mat& mask, StripTeam& team)
{
    SumMask(mask, &team);
}

void AreaSums::SumMask(const cv::Mat& mask, StripTeam* team)
{
    // The rows are read below through raw pointers by the picture's coordinates, so a mask of
    // another size or type must stop here.
    CV_Assert(mask.type() == CV_8UC1 && mask.size() == m_picture.size());
    if (!Averaged()) {
        for (int y = 0; y < m_fitted.rows; ++y) {
            const std::uint8_t* edges = mask.ptr<std::uint8_t>(m_sourceRows[std::size_t(y)]);
            const cv::Vec3b* taken = m_taken.ptr<cv::Vec3b>(y);
            cv::Vec3b* out = m_fitted.ptr<cv::Vec3b>(y);
            for (int x = 0; x < m_fitted.cols; ++x)
                out[x] = edges[m_sourceColumns[std::size_t(x)]] != 0 ? taken[x] : cv::Vec3b();
        }
        return;
    }
    // The summing that follows adds to what is there, so the previous outline has to go first.
    Clear();
    Sums* const sums[] = {&m_sums};
    SumAllRows(
        1,
        [&mask](int y, std::uint8_t* groups) {
            const std::uint8_t* edges = mask.ptr<std::uint8_t>(y);
            // An edge gets group 0, the one group asked for; any other pixel gets 1, which is
            // outside the groups and is skipped by `AddRow`.
            for (int x = 0; x < mask.cols; ++x)
                groups[x] = edges[x] == 0;
        },
        sums, team);
}

void AreaSums::SetWhole()
{
    SumWhole(nullptr);
}

void AreaSums::SetWhole(StripTeam& team)
{
    SumWhole(&team);
}

void AreaSums::SumWhole(StripTeam* team)
{
    // Each area pixel already has its source colour in `m_taken`, so showing the whole picture is
    // a plain copy.
    if (!Averaged()) {
        m_taken.copyTo(m_fitted);
        return;
    }
    Clear();
    Sums* const sums[] = {&m_sums};
    const int columns = m_picture.cols;
    SumAllRows(
        1, [columns](int, std::uint8_t* groups) { std::fill(groups, groups + columns, std::uint8_t(0)); },
        sums, team);
}

// Adds to the sums given without clearing them. `groupsOf` may be called from several threads at
// once, and twice for a source row that straddles two strips, so it must depend on nothing but the
// row and write nothing but its buffer.
void AreaSums::SumAllRows(int groups, const GroupsOf& groupsOf, Sums* const* sums, StripTeam* team) const
{
    const int height = m_placement.height;
    if (team == nullptr || team->Threads() == 1) {
        SumRows(groups, groupsOf, sums, 0, height);
        return;
    }
    // Strips of area rows: each reads the source rows that reach into its own, and adds
    // only to those, so that no two strips touch the same sums.
    const int strips = std::min(height, 3 * team->Threads());
    // Neighbouring strips share their bound, so no area row is left out or summed twice: 10 rows
    // in 4 strips are cut at 0, 2, 5, 7 and 10. The product is taken in 64 bits so that it cannot
    // overflow.
    team->Run(strips, [&](int i) {
        SumRows(groups, groupsOf, sums, int(std::int64_t(height) * i / strips),
                int(std::int64_t(height) * (i + 1) / strips));
    });
}

void AreaSums::SumGroups(const GroupsOf& groupsOf, std::vector<Sums>& sums, StripTeam& team) const
{
    // Group numbers travel as single bytes, and the limit leaves at least one value free to mean
    // "in no group".
    CV_Assert(Averaged() && sums.size() < 255);
    std::vector<Sums*> each;
    for (Sums& group : sums) {
        CV_Assert(group.size() == m_sums.size());
        each.push_back(&group);
    }
    SumAllRows(int(sums.size()), groupsOf, each.data(), &team);
}

cv::Mat AreaSums::FittedCopy()
{
    // `copyTo` keeps a destination that already has the right size and type, so the padding
    // survives; `clone` would pack the rows tightly.
    cv::Mat copy = PaddedRows(m_fitted.rows, m_fitted.cols);
    Fitted().copyTo(copy);
    return copy;
}

// Works in two stages: `AddRow` gathers a source row into `rowSums` with the column weights, then
// `spread` multiplies by the row weights and adds to the area rows. The buffers are local, so
// strips can run side by side on the same object.
void AreaSums::SumRows(int groups, const GroupsOf& groupsOf, Sums* const* sums, int firstArea,
                       int lastArea) const
{
    if (firstArea >= lastArea)
        return;
    const std::size_t rowValues = 3 * std::size_t(m_placement.width);
    // The spare three values take the zero-weight second column of the last area pixel, which
    // would otherwise write into the next group's row or past the end.
    const std::size_t rowStride = rowValues + 3;
    std::vector<std::uint32_t> rowSums(std::size_t(groups) * rowStride, 0);
    std::vector<std::uint8_t> rowGroups(std::size_t(m_picture.cols));
    std::vector<std::uint8_t> used(std::size_t(groups) + 1, 0);
    // A source row that lies wholly inside one area row has that row's full height for
    // its weight: such rows are summed together before they are weighted, as many as
    // 32 bits hold, since a row's sums come to at most its width times 255.
    const std::uint32_t fullHeight = std::uint32_t(m_placement.height);
    // For a picture 4000 pixels wide a row's sums stay within 1,020,000, and 4210 such rows fit
    // before they must be spread.
    const int mostRows = int(std::min<std::uint64_t>(
        std::numeric_limits<std::uint32_t>::max() / (std::uint64_t(m_picture.cols) * 255 + 1), 1 << 20));
    int pendingRow = -1, pendingCount = 0;
    // Empties the row buffers of the groups in use into the area rows of spans `first` to `last` -
    // 1, and leaves them zeroed for the next source row.
    const auto spread = [&](std::uint32_t first, std::uint32_t last) {
        for (int group = 0; group < groups; ++group) {
            if (!used[std::size_t(group)])
                continue;
            used[std::size_t(group)] = 0;
            std::uint32_t* row = rowSums.data() + std::size_t(group) * rowStride;
            for (std::uint32_t k = first; k < last; ++k) {
                const RowSpan& span = m_rowSpans[k];
                // A source row on the strip's border also reaches into an area row of the
                // neighbouring strip, which adds that part itself.
                if (span.destination < firstArea || span.destination >= lastArea)
                    continue;
                std::uint64_t* sum = sums[group]->data() + std::size_t(span.destination) * rowValues;
                for (std::size_t i = 0; i < rowValues; ++i)
                    sum[i] += std::uint64_t(span.weight) * row[i];
            }
            std::fill(row, row + rowStride, 0u);
        }
    };
    // The source rows that reach into the area rows summed: their spans' destinations
    // rise with them.
    const auto spansFrom = [this](int area) {
        return std::uint32_t(
            std::partition_point(m_rowSpans.begin(), m_rowSpans.end(),
                                 [area](const RowSpan& span) { return span.destination < area; }) -
            m_rowSpans.begin());
    };
    const std::uint32_t firstSpan = spansFrom(firstArea), lastSpan = spansFrom(lastArea);
    // The last row whose start is not past `firstSpan` is the one that holds it. With starts 0, 1,
    // 3, 4 and a strip that begins at area row 1, `firstSpan` is 2 and the search gives source row
    // 1, the straddling one.
    const int firstRow =
        int(std::upper_bound(m_rowStart.begin(), m_rowStart.end(), firstSpan) - m_rowStart.begin()) - 1;
    int lastRow = firstRow;
    while (lastRow < m_picture.rows && m_rowStart[std::size_t(lastRow)] < lastSpan)
        ++lastRow;
    for (int y = firstRow; y < lastRow; ++y) {
        const std::uint32_t first = m_rowStart[std::size_t(y)], last = m_rowStart[std::size_t(y) + 1];
        // The count is tested first, since a row without spans may have a `first` past the end of
        // `m_rowSpans`.
        const bool whole = last == first + 1 && m_rowSpans[first].weight == fullHeight;
        if (pendingCount > 0 &&
            (!whole || m_rowSpans[first].destination != pendingRow || pendingCount == mostRows)) {
            // Must come before `AddRow` puts row y into the same buffer. The waiting rows share
            // one destination and one weight, so the span of the latest, y - 1, stands for them
            // all.
            spread(m_rowStart[std::size_t(y) - 1], m_rowStart[std::size_t(y)]);
            pendingCount = 0;
        }
        AddRow(y, groups, groupsOf, rowGroups.data(), rowSums.data(), used.data());
        if (whole) {
            pendingRow = m_rowSpans[first].destination;
            ++pendingCount;
        } else {
            spread(first, last);
        }
    }
    // The last run has no following row to set it off, so it is spread here.
    if (pendingCount > 0)
        spread(m_rowStart[std::size_t(lastRow) - 1], m_rowStart[std::size_t(lastRow)]);
}

// Applies the column weights alone; the row weight is left to `spread`, which allows several rows
// to gather in one buffer.
void AreaSums::AddRow(int y, int groups, const GroupsOf& groupsOf, std::uint8_t* rowGroups,
                      std::uint32_t* rowSums, std::uint8_t* used) const
{
    const std::size_t rowStride = 3 * std::size_t(m_placement.width) + 3;
    groupsOf(y, rowGroups);
    const std::uint8_t* colour = m_picture.ptr<std::uint8_t>(y);
    for (int x = 0; x < m_picture.cols; ++x) {
        const int group = rowGroups[x];
        if (group >= groups)
            continue;
        used[group] = 1;
        const Column& column = m_columns[std::size_t(x)];
        const std::uint8_t* pixel = colour + 3 * x;
        std::uint32_t* sum = rowSums + std::size_t(group) * rowStride + 3 * std::size_t(column.first);
        sum[0] += column.weight * pixel[0], sum[1] += column.weight * pixel[1];
        sum[2] += column.weight * pixel[2];
        sum[3] += column.nextWeight * pixel[0], sum[4] += column.nextWeight * pixel[1];
        sum[5] += column.nextWeight * pixel[2];
    }
}

// The levels of a row's pixels lie two values apart, hence the doubled column. Taken once for a
// picture, the result serves `SetLevels` at any threshold.
cv::Mat AreaSums::SampledLevels(const RevealedLevels& levels) const
{
    cv::Mat sampled(m_fitted.size(), CV_16SC1);
    for (int y = 0; y < sampled.rows; ++y)
        for (int x = 0; x < sampled.cols; ++x)
            sampled.at<std::int16_t>(y, x) =
                levels.LevelsOf(m_sourceRows[std::size_t(y)])[2 * m_sourceColumns[std::size_t(x)]];
    return sampled;
}

void AreaSums::SetLevels(const cv::Mat& sampledLevels, int threshold)
{
    // A level equal to the threshold counts as shown: 120 is drawn at 120 and black at 121. A
    // level of -1 stays black at any threshold from 0 up.
    for (int y = 0; y < m_fitted.rows; ++y) {
        const std::int16_t* level = sampledLevels.ptr<std::int16_t>(y);
        const cv::Vec3b* taken = m_taken.ptr<cv::Vec3b>(y);
        cv::Vec3b* out = m_fitted.ptr<cv::Vec3b>(y);
        for (int x = 0; x < m_fitted.cols; ++x)
            out[x] = level[x] >= threshold ? taken[x] : cv::Vec3b();
    }
}

// Recomputes just the rows marked as changed. The reference is to the object's own bitmap, which
// later calls overwrite; `FittedCopy` is for pixels that must last.
const cv::Mat& AreaSums::Fitted()
{
    if (!Averaged())
        return m_fitted;
    // The weights that meet in one area pixel add up to this total, hidden pixels included, so
    // those count as black.
    const std::uint64_t total = std::uint64_t(m_picture.cols) * std::uint64_t(m_picture.rows);
    // The quotient of two integers below 2^53 whose exact value lies at least 1/total
    // below the next integer: the floor of the rounded division is the integer one.
    const double divisor = double(total);
    const std::size_t rowValues = 3 * std::size_t(m_fitted.cols);
    for (int y = 0; y < m_fitted.rows; ++y) {
        if (!m_changedRows[std::size_t(y)])
            continue;
        m_changedRows[std::size_t(y)] = 0;
        const std::uint64_t* sum = m_sums.data() + std::size_t(y) * rowValues;
        std::uint8_t* out = m_fitted.ptr<std::uint8_t>(y);
        // Half the total is added to round to the nearest. With 3 x 3 pixels onto 2 x 2 the total
        // is 9: a lone corner pixel of 255 has weight 4, and (1020 + 4) / 9 gives 113.
        for (std::size_t i = 0; i < rowValues; ++i)
            out[i] = std::uint8_t(double(std::int64_t(sum[i] + total / 2)) / divisor);
    }
    return m_fitted;
}

std::vector<AreaSums::Sums> AreaSums::SumByFirstShown(const RevealedLevels& revealed,
                                                      const std::vector<int>& falling, StripTeam& team) const
{
    // The group of each level from -1 up: the first threshold at or below it.
    std::array<std::uint8_t, kLevelTableSize> groupOf{};
    // With falling thresholds 200 and 100, levels from 200 up go to group 0, 100 to 199 to group 1
    // and the rest to group 2. Groups 0 to i added together are therefore the outline's sums at
    // `falling[i]`. The thresholds must really fall, as the search stops at the first that is low
    // enough.
    for (int level = -1; level <= kTopLevel; ++level) {
        std::size_t group = 0;
        while (group < falling.size() && falling[group] > level)
            ++group;
        groupOf[std::size_t(level + 1)] = std::uint8_t(group);
    }
    // The same length as `m_sums`, spare values included, which `SumGroups` insists on; zeroed
    // because the summing only adds.
    std::vector<Sums> groups(falling.size() + 1, Sums(m_sums.size(), 0));
    const int columns = revealed.cells.cols - 2;
    SumGroups(
        [&](int y, std::uint8_t* group) {
            const std::int16_t* level = revealed.LevelsOf(y);
            for (int x = 0; x < columns; ++x)
                group[x] = groupOf[std::size_t(level[2 * x] + 1)];
        },
        groups, team);
    return groups;
}
