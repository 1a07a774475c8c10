// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AreaPlacement.h"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <functional>
#include <vector>

/// The outline of a picture as it lands in a display area, worked out with the very
/// arithmetic of the area's stretch but without the full-size canvas: for an averaged
/// fit, each area pixel's weighted sums over the outline's pixels, which pixels can join
/// and leave one by one; for a single-pixel fit, only the pixels the area takes.
struct RevealedLevels;
class StripTeam;

class AreaSums
{
public:
    using Sums = std::vector<std::uint64_t>;
    /// Gives each pixel of row y its group.
    using GroupsOf = std::function<void(int y, std::uint8_t* groups)>;

    AreaSums(const cv::Mat& picture, const AreaPlacement& placement);

    const AreaPlacement& Placement() const { return m_placement; }
    /// Whether these are the sums of this very picture, not merely of an equal one.
    bool Of(const cv::Mat& picture) const { return !picture.empty() && picture.data == m_picture.data; }
    bool Averaged() const { return m_placement.fit == AreaPlacement::Fit::Averaged; }

    /// The outline of an edge mask of the picture's size (non-zero: an edge).
    void SetMask(const cv::Mat& mask);
    /// The whole picture, as though every pixel were an edge: the picture as the
    /// stretch draws it.
    void SetWhole();
    /// The same two, the area's rows shared out over the team's threads.
    void SetMask(const cv::Mat& mask, StripTeam& team);
    void SetWhole(StripTeam& team);
    /// Adds (or takes away) pixels packed by PackPixel; averaged fit only.
    void Add(const std::uint32_t* first, const std::uint32_t* last);
    void Remove(const std::uint32_t* first, const std::uint32_t* last);
    /// The sums of each group of the picture's pixels, each in sums of its own, in one pass
    /// over the picture shared out over the team: a pixel of group g adds to sums[g], one
    /// of `sums.size()` or more to none. Averaged fit only; fewer than 255 groups.
    void SumGroups(const GroupsOf& groupsOf, std::vector<Sums>& sums, StripTeam& team) const;
    /// SumGroups by the levels: group i holds the pixels that the falling thresholds first
    /// show at thresholds[i], and one group more those that none of them shows.
    std::vector<Sums> SumByFirstShown(const RevealedLevels& revealed, const std::vector<int>& falling,
                                      StripTeam& team) const;
    /// The outline's pixels where each area pixel's source has a level of at least t;
    /// single-pixel fit only, with the levels the area takes (see SampledLevels).
    void SetLevels(const cv::Mat& sampledLevels, int threshold);

    const Sums& Current() const { return m_sums; }
    void SetCurrent(const Sums& sums);
    void Clear();

    /// The area's pixels, rows padded to whole 32-bit words as DrawFitted wants them.
    const cv::Mat& Fitted();
    /// A copy of them that owns its padded rows.
    cv::Mat FittedCopy();

    /// For a single-pixel fit: the level of the source pixel each area pixel takes.
    cv::Mat SampledLevels(const RevealedLevels& levels) const;

private:
    struct Column
    {
        int first;
        std::uint32_t weight, nextWeight; // the column's share of area columns first, first + 1
    };
    struct RowSpan
    {
        int destination;
        std::uint32_t weight;
    };
    template <bool adding>
    void Apply(const std::uint32_t* first, const std::uint32_t* last);
    // Row by row, as the stretch itself goes: a dense outline costs no more than a stretch.
    // Only the area rows from `firstArea` to `lastArea` - 1 are summed, so that strips of
    // them may be summed at once.
    void SumRows(int groups, const GroupsOf& groupsOf, Sums* const* sums, int firstArea, int lastArea) const;
    // All the area's rows, shared out over the team's threads when there is one.
    void SumAllRows(int groups, const GroupsOf& groupsOf, Sums* const* sums, StripTeam* team) const;
    void SumMask(const cv::Mat& mask, StripTeam* team);
    void SumWhole(StripTeam* team);
    // Adds row y of each group to its row of sums, and marks the groups it touched.
    void AddRow(int y, int groups, const GroupsOf& groupsOf, std::uint8_t* rowGroups, std::uint32_t* rowSums,
                std::uint8_t* used) const;

    cv::Mat m_picture;
    AreaPlacement m_placement;
    // Averaged fit: the spans of every source column and row.
    std::vector<Column> m_columns;
    std::vector<std::uint32_t> m_rowStart;
    std::vector<RowSpan> m_rowSpans;
    Sums m_sums;
    // The area rows whose sums changed since their pixels were last worked out.
    std::vector<std::uint8_t> m_changedRows;
    // Single-pixel fit: which source pixel each area pixel takes.
    std::vector<int> m_sourceColumns, m_sourceRows;
    cv::Mat m_taken;
    cv::Mat m_fitted;
};
