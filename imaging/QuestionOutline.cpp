// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuestionOutline.h"

#include "RevealPlan.h"

#include <gdi.h>

QuestionOutline::QuestionOutline(PlanWorker::ThreadStarter starter) : m_pictures(std::move(starter))
{
}

QuestionOutline::~QuestionOutline() = default;

bool QuestionOutline::Show(const std::string& path, int threshold, DisplayArea area)
{
    PreparedPicture* picture = m_pictures.Held(path);
    if (picture == nullptr) {
        // The picture on screen goes before another is decoded: the two never add up.
        m_area.Reset();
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
    PicturePresenter::DrawFitted(area, placement,
                                 m_area.At(*picture, placement, threshold, m_pictures.Worker()));
    m_pictures.ShownAt(placement);
    return true;
}

bool QuestionOutline::ShowWhole(DisplayArea area)
{
    m_pictures.TakeWorkersResult();
    const PreparedPicture* shown = m_pictures.Shown();
    if (shown == nullptr || !shown->plan || shown->plan->whole.empty() ||
        !PicturePresenter::Drawable(shown->picture.size()))
        return false;
    const AreaPlacement placement = PicturePresenter::PlacementOf(area, shown->picture.size());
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
    m_area.Reset();
    m_pictures.Release();
}

void QuestionOutline::PrepareAhead(const std::string& path, DisplayArea area)
{
    RECT client{};
    GetClientRect(area, &client);
    const AreaPlacement at = PicturePresenter::PlacementIn(client, cv::Size());
    m_area.Trim();
    m_pictures.PrepareAhead(path, cv::Rect(at.x, at.y, at.width, at.height));
}

void QuestionOutline::QuestionDone()
{
    m_area.Trim();
    m_pictures.ShownDone();
}

void QuestionOutline::SetAnnouncement(std::function<void()> announce)
{
    m_pictures.SetAnnouncement(std::move(announce));
}

void QuestionOutline::TakeWorkersResult()
{
    m_pictures.TakeWorkersResult();
}

void QuestionOutline::WaitForWorker()
{
    m_pictures.WaitForWorker();
}

bool QuestionOutline::Prepared() const
{
    return m_pictures.Prepared();
}

bool QuestionOutline::PreparedAhead(const std::string& path) const
{
    return m_pictures.PreparedAhead(path);
}
