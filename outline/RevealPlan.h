// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AreaPlacement.h"
#include "AreaSums.h"
#include "OutlinePixels.h"

#include <opencv2/core/mat.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class StripTeam;

/// Where the sums are kept along the way down the levels, so that a jump across them
/// adds or takes away few pixels: one checkpoint after about every `pixels` pixels (more
/// apart if that would make more than `most`), and one after each level denser than a
/// copy of the sums, up to `mostDense` in all; and one at threshold 0. However large the
/// area, they hold no more than `mostBytes` in all, unless two of its sums alone weigh
/// more: they are spaced further apart until they do.
struct CheckpointSpacing
{
    std::uint32_t pixels = 250000;
    std::uint32_t most = 40;
    std::size_t mostDense = 64;
    std::size_t mostBytes = std::size_t(48) << 20;
};

/// Everything a help slider step needs of one picture and one placement, worked out once.
struct RevealPlan
{
    AreaPlacement placement;
    /// Averaged fit: the outline's pixels from the highest level down (PackPixel), and
    /// how many have a level of at least t for each t (kTopLevel + 1: none), with the
    /// sums at some levels.
    std::vector<std::uint32_t> order;
    std::array<std::uint32_t, kLevelTableSize> reach{};
    struct Checkpoint
    {
        int threshold;
        AreaSums::Sums sums;
    };
    std::vector<Checkpoint> checkpoints;
    /// Single-pixel fit: the levels of the pixels the area takes.
    cv::Mat sampledLevels;
    /// The whole picture as the area shows it, rows padded as DrawFitted wants them.
    cv::Mat whole;
};

/// The plan for a picture, its grey picture and a placement; nullptr when given up
/// (`goOn` as for Reveal). An empty grey picture is made from the picture's rows as they
/// are needed, never whole.
std::unique_ptr<RevealPlan> MakeRevealPlan(const cv::Mat& picture, const cv::Mat& grey,
                                           const AreaPlacement& placement, const std::function<bool()>& goOn,
                                           const CheckpointSpacing& spacing = {});
/// The same on a team's threads, which check in with the team's check-in.
std::unique_ptr<RevealPlan> MakeRevealPlan(const cv::Mat& picture, const cv::Mat& grey,
                                           const AreaPlacement& placement, StripTeam& team,
                                           const CheckpointSpacing& spacing = {});

/// Brings the sums to threshold t from wherever they stand (`current`, or -1 when not
/// known), the cheaper way: from there or from a checkpoint. Averaged fit only.
void StepTo(const RevealPlan& plan, AreaSums& sums, int& current, int threshold);

/// The outline at threshold t into the sums, either fit.
void ShowPlanned(const RevealPlan& plan, AreaSums& sums, int& current, int threshold);
