// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RevealPlan.h"

#include "RevealLevels.h"

#include <algorithm>
#include <limits>

namespace
{

// Where the checkpoints go, highest threshold first: one after every so many pixels, one
// after each level denser than a copy of the sums, since a step into it is that copy,
// and one at threshold 0.
std::vector<int> CheckpointThresholds(const RevealPlan& plan, std::size_t sumsSize,
                                      const CheckpointSpacing& spacing)
{
    const std::uint32_t apart = std::max(spacing.pixels, plan.reach[0] / std::max(spacing.most, 1u));
    const std::uint32_t dense = std::uint32_t(sumsSize / 2);
    std::vector<int> thresholds;
    std::uint32_t since = 0;
    for (int t = kTopLevel; t >= 0; --t) {
        const std::uint32_t added = plan.reach[std::size_t(t)] - plan.reach[std::size_t(t) + 1];
        since += added;
        const bool denseLevel = added >= dense && thresholds.size() < spacing.mostDense;
        if (since >= apart || denseLevel) {
            thresholds.push_back(t);
            since = 0;
        }
    }
    // The slider's bottom, where a single key (Home) lands from anywhere, is never more
    // than a copy away: below the last checkpoint there may be nearly a spacing's pixels.
    if (since > 0)
        thresholds.push_back(0);
    return thresholds;
}

// The sums at each checkpoint, worked out in one pass over the picture in its own order:
// each pixel goes to the group of levels between its checkpoint and the one above, and
// the groups add up from the top. False when given up (`goOn` as for Reveal).
bool AddCheckpoints(RevealPlan& plan, const AreaSums& sums, const RevealedLevels& revealed,
                    const std::function<bool()>& goOn, const CheckpointSpacing& spacing)
{
    const std::vector<int> thresholds = CheckpointThresholds(plan, sums.Current().size(), spacing);
    const int groups = int(thresholds.size());
    std::array<std::uint8_t, kLevelTableSize> groupOf{};
    // Index 0 stands for level -1: no threshold shows the pixel.
    for (int level = -1; level <= kTopLevel; ++level) {
        int group = 0;
        while (group < groups && thresholds[std::size_t(group)] > level)
            ++group;
        groupOf[std::size_t(level + 1)] = std::uint8_t(group);
    }
    const int width = revealed.cells.cols - 2;
    bool going = true;
    std::vector<AreaSums::Sums> sumsOf = sums.GroupSums(groups, [&](int y, std::uint8_t* row) {
        if ((y & 63) == 0)
            going = going && goOn();
        if (!going) {
            // Given up: the rest of the rows go quickly, in no group.
            std::fill(row, row + width, std::uint8_t(groups));
            return;
        }
        const std::int16_t* level = revealed.LevelsOf(y);
        for (int x = 0; x < width; ++x)
            row[x] = groupOf[std::size_t(level[2 * x] + 1)];
    });
    if (!going)
        return false;
    for (std::size_t group = 1; group < sumsOf.size(); ++group)
        for (std::size_t i = 0; i < sumsOf[group].size(); ++i)
            sumsOf[group][i] += sumsOf[group - 1][i];
    for (int group = 0; group < groups; ++group)
        plan.checkpoints.push_back({thresholds[std::size_t(group)], std::move(sumsOf[std::size_t(group)])});
    return true;
}

} // namespace

std::unique_ptr<RevealPlan> MakeRevealPlan(const cv::Mat& picture, const cv::Mat& grey,
                                           const AreaPlacement& placement, const std::function<bool()>& goOn,
                                           const CheckpointSpacing& spacing)
{
    RevealedLevels revealed;
    if (!Reveal(grey.empty() ? picture : grey, goOn, revealed))
        return nullptr;
    auto plan = std::make_unique<RevealPlan>();
    plan->placement = placement;
    AreaSums sums(picture, placement);
    sums.SetWhole();
    plan->whole = sums.FittedCopy();
    sums.Clear();
    if (!sums.Averaged()) {
        plan->sampledLevels = sums.SampledLevels(revealed);
        return plan;
    }
    plan->reach = revealed.reach;
    if (!AddCheckpoints(*plan, sums, revealed, goOn, spacing))
        return nullptr;
    plan->order = std::move(revealed.order);
    return plan;
}

void StepTo(const RevealPlan& plan, AreaSums& sums, int& current, int threshold)
{
    const auto distance = [&](int from) {
        const std::int64_t a = plan.reach[std::size_t(from)], b = plan.reach[std::size_t(threshold)];
        return a > b ? a - b : b - a;
    };
    // Copying the sums costs about as much as adding this many pixels.
    const std::int64_t copying = std::int64_t(sums.Current().size() / 8);
    std::int64_t cheapest = current >= 0 ? distance(current) : std::numeric_limits<std::int64_t>::max();
    const RevealPlan::Checkpoint* start = nullptr;
    int from = current;
    if (copying + distance(kTopLevel + 1) < cheapest) {
        cheapest = copying + distance(kTopLevel + 1);
        from = kTopLevel + 1;
    }
    for (const RevealPlan::Checkpoint& checkpoint : plan.checkpoints) {
        if (copying + distance(checkpoint.threshold) < cheapest) {
            cheapest = copying + distance(checkpoint.threshold);
            start = &checkpoint;
            from = checkpoint.threshold;
        }
    }
    if (start != nullptr)
        sums.SetCurrent(start->sums);
    else if (from != current)
        sums.Clear();
    const std::uint32_t* order = plan.order.data();
    if (from > threshold)
        sums.Add(order + plan.reach[std::size_t(from)], order + plan.reach[std::size_t(threshold)]);
    else
        sums.Remove(order + plan.reach[std::size_t(threshold)], order + plan.reach[std::size_t(from)]);
    current = threshold;
}

void ShowPlanned(const RevealPlan& plan, AreaSums& sums, int& current, int threshold)
{
    if (sums.Averaged())
        StepTo(plan, sums, current, threshold);
    else
        sums.SetLevels(plan.sampledLevels, threshold);
}
