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

// The sums at each checkpoint, highest threshold first: the pixels in level order added
// to the sums up to each one. The levels themselves are no longer needed, so that a
// camera photo's plan never holds them beside its checkpoints. False when given up
// (`goOn` as for Reveal).
bool AddCheckpoints(RevealPlan& plan, AreaSums& sums, const std::function<bool()>& goOn,
                    const CheckpointSpacing& spacing)
{
    const std::vector<int> thresholds = CheckpointThresholds(plan, sums.Current().size(), spacing);
    sums.Clear();
    const std::uint32_t* order = plan.order.data();
    std::uint32_t added = 0;
    for (const int threshold : thresholds) {
        if (!goOn())
            return false;
        const std::uint32_t reached = plan.reach[std::size_t(threshold)];
        sums.Add(order + added, order + reached);
        added = reached;
        plan.checkpoints.push_back({threshold, sums.Current()});
    }
    sums.Clear();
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
    plan->order = std::move(revealed.order);
    revealed.cells.release();
    if (!AddCheckpoints(*plan, sums, goOn, spacing))
        return nullptr;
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
