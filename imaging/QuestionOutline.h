// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AreaOutline.h"
#include "MovedOutline.h"
#include "PicturePresenter.h"
#include "PlanWorker.h"
#include "PreparedPictures.h"

#include <functional>
#include <optional>
#include <string>

/// The question's outline as the help slider shows it, drawn into a display area. Every
/// showing reads the picture file anew; the decoded picture and what is worked out from
/// it are kept only while the file's bytes stay the same (see PreparedPictures). The
/// area gets exactly the pixels that the outline's canvas stretched by the presenter
/// would give (see AreaOutline). When the area grows or shrinks under the picture shown,
/// the outline at its new size is worked out away from the dialog's thread (see
/// MovedOutline) and drawn when it is ready; the area keeps what it showed till then.
class QuestionOutline
{
public:
    /// `starter` makes the worker's threads; std::thread's own unless given.
    explicit QuestionOutline(PlanWorker::ThreadStarter starter = {});
    ~QuestionOutline();
    QuestionOutline(const QuestionOutline&) = delete;
    QuestionOutline& operator=(const QuestionOutline&) = delete;

    /// Draws the outline of the picture file at a help threshold of 0 to 300 into the
    /// area. False, with nothing drawn, when the file cannot be read or its picture is
    /// too large to draw.
    bool Show(const std::string& path, int threshold, DisplayArea area);
    /// The picture of the last showing, or nullptr when it could not be read.
    const cv::Mat* Picture() const;
    /// Draws that picture whole into the area, exactly as a presenter draws it, from
    /// what the worker worked out. False, with nothing drawn, when it has nothing for
    /// the picture at the area's size: a presenter must then draw it.
    bool ShowWhole(DisplayArea area);
    /// Drops the picture and everything worked out from it; what is prepared ahead stays.
    void Release();

    /// Works the picture file out for the area on the worker, ahead of its showing, once
    /// the plan of the picture shown is made: the player's steps come first.
    void PrepareAhead(const std::string& path, DisplayArea area);
    /// The question shown is answered: its steps are made the direct way from here on,
    /// and the work ahead waits for its plan no longer.
    void QuestionDone();
    /// Called on the worker's thread once its work can be taken; it should post a call
    /// to the dialog's thread, which then calls TakeWorkersResult.
    void SetAnnouncement(std::function<void()> announce);
    /// Takes the worker's finished work, if there is any, and draws the outline at a new
    /// size once it is ready.
    void TakeWorkersResult();

    /// Whether the worker's results serve the steps at the last showing's placement
    /// (for measuring and tests).
    bool Prepared() const;
    /// Whether the worker's work for this path, its picture and plan, is held, ready for
    /// its showing.
    bool PreparedAhead(const std::string& path) const;
    /// Waits for the worker, if one runs, and takes its work (for measuring and tests).
    void WaitForWorker();

    /// Whether the last showing waits for the plan at its area's new size; the exact
    /// outline is drawn before it comes.
    bool Moving() const { return m_moving.has_value(); }

private:
    // A showing of the same picture at a new placement, with no plan for it yet.
    bool MovedTo(PreparedPicture& picture, const AreaPlacement& placement);
    void ShowMoved();
    void ForgetMoves();

    struct Showing
    {
        std::string path;
        int threshold;
        DisplayArea area;
    };
    PreparedPictures m_pictures;
    AreaOutline m_area;
    MovedOutline m_moved;
    // Where the picture shown was last drawn, and the showing that waits for its new size.
    std::optional<AreaPlacement> m_drawnAt;
    std::optional<Showing> m_moving;
};
