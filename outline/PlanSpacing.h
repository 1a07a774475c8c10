// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RevealPlan.h"

struct AreaPlacement;

/// Where a plan keeps its checkpoints for a placement. Each checkpoint is a copy of the
/// area's sums, so an area of a board's full screen, six times the dialog's, would hold six
/// times the memory in them: a larger area gets fewer of the checkpoints set by pixels
/// (those after the dense levels stay), and a jump of the slider adds more pixels instead.
/// An area of about the dialog's size or smaller keeps the plan's own spacing.
CheckpointSpacing SpacingFor(const AreaPlacement& placement);
