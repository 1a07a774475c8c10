// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FileStamp.h"
#include "PlanWorker.h"

#include <opencv2/core/mat.hpp>

#include <memory>
#include <string>
#include <vector>

class AreaSums;
struct RevealPlan;

/// A question's picture file worked out: the bytes read, the picture decoded from
/// them, its grey picture and, once made, the reveal plan for one placement with empty
/// sums for it. All of it stands for those very bytes, and serves a showing only while
/// the file still holds them.
struct PreparedPicture
{
    std::string path;
    std::vector<unsigned char> bytes;
    cv::Mat picture;
    /// Made only for a direct step (see Grey): a plan makes the picture's rows grey as it
    /// goes.
    cv::Mat grey;
    /// Shared, so that the steps can tell this very plan from any other.
    std::shared_ptr<RevealPlan> plan;
    /// Made ahead with the plan, so that the showing finds its memory in place.
    std::unique_ptr<AreaSums> sums;
    /// How the file was last found to hold the bytes: once it has settled, its stamp
    /// alone says so, and a showing need not read the whole file.
    mutable FileConfirmation confirmation;

    PreparedPicture();
    ~PreparedPicture();
    PreparedPicture(PreparedPicture&&) noexcept;
    PreparedPicture& operator=(PreparedPicture&&) noexcept;

    /// Whether this is the picture of the file at `path`, and the file still holds its
    /// bytes: the file is read anew, unless its stamp stands for them (see
    /// FileConfirmation).
    bool StillIn(const std::string& path) const;
    /// Decodes the bytes, which it keeps; false, holding nothing, when they give no
    /// picture.
    bool Decode(const std::string& path, std::vector<unsigned char>& read);
    /// The grey picture, made when first asked for, and again if it was let go: only a
    /// direct step needs it, and at full camera size it weighs a third of the picture.
    const cv::Mat& Grey();
};

/// Whether a picture of this size is ever drawn: a side of kMaxSide or more never is.
bool Drawable(cv::Size size);

/// What the worker does first ahead of a question's showing: reads the file and decodes
/// it. False, holding nothing, when the file cannot be read or decoded, or when given up.
bool ReadAhead(const std::string& path, const PlanWorker::CheckIn& goOn, PreparedPicture& prepared);
