// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuestionOutline.h"

#include "RevealPlan.h"

#include <gdi.h>

QuestionOutline::QuestionOutline(PlanWorker::ThreadStarter starter) : m_pictures(starter), m_moved(starter)
{
}

QuestionOutline::~QuestionOutline() = default;

// A picture goes one of three ways: an area without room gets only its repaint request, a moved
// one is asked of m_moved and counts as shown although nothing is drawn yet, and the rest is drawn
// here at once.
bool QuestionOutline::Show(const std::string& path, int threshold, DisplayArea area)
{
    PreparedPicture* picture = m_pictures.Held(path);
    if (picture == nullptr) {
        // The picture on screen goes before another is decoded: the two never add up.
        m_area.Reset();
        // m_moved shares the old picture's pixels, so it must let go of them too before the next
        // one is decoded.
        ForgetMoves();
        picture = m_pictures.Switch(path);
    }
    if (picture == nullptr || !PicturePresenter::Drawable(picture->picture.size()))
        return false;
    const AreaPlacement placement = PicturePresenter::PlacementOf(area, picture->picture.size());
    if (placement.width <= 0 || placement.height <= 0) {
        // An area with no room: the stretch draws nothing either.
        PicturePresenter::DrawFitted(area, placement, cv::Mat());
        return true;
    }
    if (MovedTo(*picture, placement)) {
        // Kept so that ShowMoved can repeat the latest step; a further step at the new size
        // replaces it.
        m_moving = Showing{path, threshold, area};
        m_moved.Ask(picture->picture, placement, threshold);
        return true;
    }
    m_moving.reset();
    PicturePresenter::DrawFitted(area, placement,
                                 m_area.At(*picture, placement, threshold, m_pictures.Worker()));
    m_pictures.ShownAt(placement);
    // Set only here, not when ShowMoved draws a single outline: until the plan comes, further
    // steps at the new size must still count as moved and go to m_moved.
    m_drawnAt = placement;
    return true;
}

// Drawn before at another placement, the picture has no plan for this one: the direct
// way would hold the dialog's thread for as long as the edge detector takes on the whole
// picture. Once the plan for the new placement is made, it is the picture's.
bool QuestionOutline::MovedTo(PreparedPicture& picture, const AreaPlacement& placement)
{
    // A finished plan is handed to the picture here, so the Show that asked goes on to draw from
    // it.
    if (std::shared_ptr<RevealPlan> plan = m_moved.Plan(picture.picture, placement)) {
        if (picture.plan != plan)
            picture.plan = std::move(plan);
        return false;
    }
    // Drawn at a width of 400 and now at 800 without a plan, the picture has moved; back at 400
    // before the plan comes, it has not, as m_drawnAt still says 400. A first showing has no
    // m_drawnAt and is never a move.
    const bool planned = picture.plan && picture.plan->placement == placement;
    return m_drawnAt && !(*m_drawnAt == placement) && !planned;
}

void QuestionOutline::ShowMoved()
{
    cv::Mat pixels;
    // Taken even when no showing waits, since Take also frees the workers and starts what was
    // asked last.
    const bool ready = m_moved.Take(pixels);
    if (!m_moving)
        return;
    // A copy, because Show resets m_moving, which would destroy the path it was given by
    // reference.
    const Showing showing = *m_moving;
    const PreparedPicture* shown = m_pictures.Shown();
    if (shown == nullptr)
        return;
    if (m_moved.Plan(shown->picture, m_moved.Placement())) {
        // The plan serves the latest step at once.
        Show(showing.path, showing.threshold, showing.area);
        return;
    }
    // The area may have changed size again since the question, and these pixels fit only the
    // placement they were made for. m_moving stays set, as the plan is still to come.
    if (ready && m_moved.Threshold() == showing.threshold &&
        PicturePresenter::PlacementOf(showing.area, shown->picture.size()) == m_moved.Placement())
        PicturePresenter::DrawFitted(showing.area, m_moved.Placement(), pixels);
}

void QuestionOutline::ForgetMoves()
{
    m_moved.Reset();
    m_moving.reset();
    // Without a last placement, the next Show draws directly, whatever the area's size.
    m_drawnAt.reset();
}

bool QuestionOutline::ShowWhole(DisplayArea area)
{
    // Only the pictures' result is taken: this class's own TakeWorkersResult could draw an outline
    // as well.
    m_pictures.TakeWorkersResult();
    const PreparedPicture* shown = m_pictures.Shown();
    if (shown == nullptr || !shown->plan || shown->plan->whole.empty() ||
        !PicturePresenter::Drawable(shown->picture.size()))
        return false;
    const AreaPlacement placement = PicturePresenter::PlacementOf(area, shown->picture.size());
    // The whole picture was fitted to the plan's placement and cannot serve another size.
    if (!(placement == shown->plan->placement))
        return false;
    PicturePresenter::DrawFitted(area, placement, shown->plan->whole);
    return true;
}

const cv::Mat* QuestionOutline::Picture() const
{
    const PreparedPicture* shown = m_pictures.Shown();
    return shown != nullptr ? &shown->picture : nullptr;
}

void QuestionOutline::Release()
{
    ForgetMoves();
    m_area.Reset();
    m_pictures.Release();
}

void QuestionOutline::PrepareAhead(const std::string& path, DisplayArea area)
{
    RECT client{};
    GetClientRect(area, &client);
    // The picture's size is not known before it is read, so an empty one stands in and only the
    // rectangle is passed on.
    const AreaPlacement at = PicturePresenter::PlacementIn(client, cv::Size());
    m_area.Trim();
    m_pictures.PrepareAhead(path, cv::Rect(at.x, at.y, at.width, at.height));
}

void QuestionOutline::QuestionDone()
{
    ForgetMoves();
    m_area.Trim();
    m_pictures.ShownDone();
}

void QuestionOutline::SetAnnouncement(std::function<void()> announce)
{
    // The copy has to come before the move below, which may leave announce empty.
    m_moved.SetAnnouncement(announce);
    m_pictures.SetAnnouncement(std::move(announce));
}

void QuestionOutline::TakeWorkersResult()
{
    m_pictures.TakeWorkersResult();
    ShowMoved();
}

void QuestionOutline::WaitForWorker()
{
    m_pictures.WaitForWorker();
    // ShowMoved can start new work, such as a later threshold or the plan for the current
    // placement, so one round of waiting may not be enough.
    while (m_moved.Busy()) {
        m_moved.WaitForOutline();
        m_moved.WaitForPlan();
        ShowMoved();
    }
}

bool QuestionOutline::Prepared() const
{
    // While a showing waits for its new size, a plan held for the old one does not serve its
    // steps.
    return !m_moving && m_pictures.Prepared();
}

bool QuestionOutline::PreparedAhead(const std::string& path) const
{
    return m_pictures.PreparedAhead(path);
}
