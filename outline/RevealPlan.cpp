// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RevealPlan.h"

#include "RevealLevels.h"
#include "StripTeam.h"

#include <algorithm>
#include <array>
#include <limits>

namespace
{

// A copy of the sums costs about as much as adding this many pixels.
std::int64_t CopyCost(std::size_t sumsSize)
{
    return std::int64_t(sumsSize / 8);
}

// Where the checkpoints go, highest threshold first: one after every `apart` pixels, one
// after each of the first `mostDense` levels denser than a copy of the sums, since a step
// into it is that copy, and one at threshold 0.
std::vector<int> PlaceCheckpoints(const RevealPlan& plan, std::size_t sumsSize, std::uint64_t apart,
                                  std::size_t mostDense)
{
    const std::uint32_t dense = std::uint32_t(sumsSize / 2);
    std::vector<int> thresholds;
    std::uint64_t since = 0;
    std::size_t denseOnes = 0;
    for (int t = kTopLevel; t >= 0; --t) {
        const std::uint32_t added = plan.reach[std::size_t(t)] - plan.reach[std::size_t(t) + 1];
        since += added;
        const bool denseLevel = added >= dense && denseOnes < mostDense;
        if (since >= apart || denseLevel) {
            thresholds.push_back(t);
            denseOnes += denseLevel;
            since = 0;
        }
    }
    // The slider's bottom, where a single key (Home) lands from anywhere, is never more
    // than a copy away: below the last checkpoint there may be nearly a spacing's pixels.
    if (since > 0)
        thresholds.push_back(0);
    return thresholds;
}

// The checkpoints chosen for the area the plan serves: a larger area's sums weigh more,
// so its checkpoints lie further apart, and a jump costs a little more.
std::vector<int> CheckpointThresholds(const RevealPlan& plan, std::size_t sumsSize,
                                      const CheckpointSpacing& spacing)
{
    std::uint64_t apart = std::max(spacing.pixels, plan.reach[0] / std::max(spacing.most, 1u));
    const std::size_t sumsBytes = sumsSize * sizeof(std::uint64_t);
    const std::size_t most =
        std::max<std::size_t>(2, spacing.mostBytes / std::max<std::size_t>(sumsBytes, 1));
    std::size_t mostDense = spacing.mostDense;
    for (;;) {
        std::vector<int> thresholds = PlaceCheckpoints(plan, sumsSize, apart, mostDense);
        if (thresholds.size() <= most)
            return thresholds;
        apart *= 2;
        mostDense /= 2;
    }
}

// The sums at each checkpoint, highest threshold first, and the whole picture's: each
// pixel is summed in one pass over the picture into the group of the checkpoint it first
// shows at, or of those it never does, and each checkpoint's sums are those of its group
// and of the groups before it, added in strips of the sums. Row by row the picture costs
// about a stretch, where adding the outline's pixels one by one in level order cost more
// than that for a camera photo. False when given up.
bool AddCheckpoints(RevealPlan& plan, const RevealedLevels& revealed, AreaSums& sums, StripTeam& team,
                    const CheckpointSpacing& spacing)
{
    const std::vector<int> thresholds = CheckpointThresholds(plan, sums.Current().size(), spacing);
    const std::size_t size = sums.Current().size();
    // Each pixel in the group of the first checkpoint that shows it.
    std::vector<AreaSums::Sums> groups = sums.SumByFirstShown(revealed, thresholds, team);
    if (!team.GoOn())
        return false;
    const int strips = int(std::min<std::size_t>(size, std::size_t(4 * team.Threads())));
    team.Run(strips, [&](int strip) {
        if (!team.GoOn())
            return;
        const std::size_t first = size * std::size_t(strip) / std::size_t(strips);
        const std::size_t last = size * std::size_t(strip + 1) / std::size_t(strips);
        for (std::size_t i = 1; i < groups.size(); ++i) {
            const std::uint64_t* before = groups[i - 1].data();
            std::uint64_t* here = groups[i].data();
            for (std::size_t k = first; k < last; ++k)
                here[k] += before[k];
        }
    });
    if (team.Stopped())
        return false;
    sums.SetCurrent(groups.back());
    plan.whole = sums.FittedCopy();
    sums.Clear();
    groups.pop_back();
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        plan.checkpoints.push_back({thresholds[i], std::move(groups[i])});
    return true;
}

} // namespace

std::unique_ptr<RevealPlan> MakeRevealPlan(const cv::Mat& picture, const cv::Mat& grey,
                                           const AreaPlacement& placement, const std::function<bool()>& goOn,
                                           const CheckpointSpacing& spacing)
{
    StripTeam team(goOn);
    return MakeRevealPlan(picture, grey, placement, team, spacing);
}

std::unique_ptr<RevealPlan> MakeRevealPlan(const cv::Mat& picture, const cv::Mat& grey,
                                           const AreaPlacement& placement, StripTeam& team,
                                           const CheckpointSpacing& spacing)
{
    RevealedLevels revealed;
    if (!Reveal(grey.empty() ? picture : grey, team, revealed))
        return nullptr;
    auto plan = std::make_unique<RevealPlan>();
    plan->placement = placement;
    AreaSums sums(picture, placement);
    if (!sums.Averaged()) {
        sums.SetWhole(team);
        plan->whole = sums.FittedCopy();
        plan->sampledLevels = sums.SampledLevels(revealed);
        return team.GoOn() ? std::move(plan) : nullptr;
    }
    plan->reach = revealed.reach;
    plan->order = std::move(revealed.order);
    // The levels go once the checkpoints are summed: a camera photo's plan never holds
    // them beside its checkpoints.
    if (!AddCheckpoints(*plan, revealed, sums, team, spacing) || !team.GoOn())
        return nullptr;
    return plan;
}

void StepTo(const RevealPlan& plan, AreaSums& sums, int& current, int threshold)
{
    const auto distance = [&](int from) {
        const std::int64_t a = plan.reach[std::size_t(from)], b = plan.reach[std::size_t(threshold)];
        return a > b ? a - b : b - a;
    };
    const std::int64_t copying = CopyCost(sums.Current().size());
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
