// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlanSpacing.h"

#include "AreaPlacement.h"

#include <algorithm>
#include <cstdint>

namespace
{
// An area of this size keeps the plan's own spacing: somewhat more than the dialog's
// picture area at the usual desktop fonts (413 × 238), so that the larger board's area
// holds its two plans, the question's and the next one's, in the memory the game may take.
constexpr std::int64_t kDialogAreaPixels = 150000;
// Fewer would leave a jump to the far end of a dense outline too many pixels to add.
constexpr std::uint32_t kFewest = 6;
} // namespace

CheckpointSpacing SpacingFor(const AreaPlacement& placement)
{
    CheckpointSpacing spacing;
    const std::int64_t pixels = std::int64_t(placement.width) * placement.height;
    if (pixels <= kDialogAreaPixels)
        return spacing;
    const auto share = [pixels](std::uint64_t count) {
        return std::max<std::uint64_t>(kFewest, count * kDialogAreaPixels / std::uint64_t(pixels));
    };
    spacing.most = std::uint32_t(share(spacing.most));
    return spacing;
}
