// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartMeasure.h"

#include "OutlineStudy.h"

#include <AreaPlacement.h>
#include <AreaSums.h>
#include <RevealPlan.h>

#include <opencv2/imgproc.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace
{
// Measures how much outline a player sees in the picture area when a question starts, and looks
// for a contrast change that shows more. MeasureStart plays the slider downwards over a reveal
// plan and counts lit pixels in the fitted area. AdjustForStart measures the original first, then
// puts each candidate picture through the same measurement until one starts well, keeping the best
// so far.
constexpr int kTop = 300;

struct Candidate
{
    std::string how;
    std::function<cv::Mat(const cv::Mat&)> make;
};

// The grey levels between the darkest and lightest hundredth spread over the whole range.
cv::Mat Stretched(const cv::Mat& picture, double gain)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    std::vector<int> counts(256, 0);
    for (int y = 0; y < grey.rows; ++y)
        for (const std::uint8_t* p = grey.ptr<std::uint8_t>(y); p != grey.ptr<std::uint8_t>(y) + grey.cols;
             ++p)
            ++counts[*p];
    const double cut = 0.01 * double(grey.total());
    int low = 0;
    // Stops at the level where the running count reaches the cut. With 10000 pixels the cut is
    // 100: 60 pixels at level 0 and 50 at level 1 give low = 1.
    for (double below = 0; low < 255 && (below += counts[std::size_t(low)]) < cut;)
        ++low;
    int high = 255;
    for (double above = 0; high > low && (above += counts[std::size_t(high)]) < cut;)
        --high;
    // A picture of one flat grey has high equal to low; the floor of 1 avoids a division by zero.
    const double scale = gain * 255.0 / std::max(1, high - low);
    cv::Mat stretched;
    // The middle of low and high lands on 127.5. For 50 and 150 at gain 1 the scale is 2.55 and
    // the shift -127.5, so 50 becomes 0 and 150 becomes 255. A larger gain pushes both ends out of
    // range, where convertTo clamps them.
    picture.convertTo(stretched, CV_8UC3, scale, -scale * (low + high) / 2.0 + 127.5);
    return stretched;
}

// Local contrast on the lightness alone, so that the colours stay the picture's.
cv::Mat LocalContrast(const cv::Mat& picture, double clip)
{
    cv::Mat lab;
    cv::cvtColor(picture, lab, cv::COLOR_BGR2Lab);
    std::vector<cv::Mat> channels;
    cv::split(lab, channels);
    cv::createCLAHE(clip, cv::Size(8, 8))->apply(channels[0], channels[0]);
    cv::merge(channels, lab);
    cv::Mat adjusted;
    cv::cvtColor(lab, adjusted, cv::COLOR_Lab2BGR);
    return adjusted;
}

std::vector<Candidate> Candidates()
{
    std::vector<Candidate> candidates;
    for (const double gain : {1.0, 1.5})
        candidates.push_back({gain == 1.0 ? "contrasto aumentato" : "contrasto aumentato di più",
                              [gain](const cv::Mat& p) { return Stretched(p, gain); }});
    const std::pair<double, const char*> local[] = {
        {2.0, "lieve"}, {4.0, "medio"}, {8.0, "forte"}, {16.0, "molto forte"}};
    for (const auto& [clip, strength] : local)
        candidates.push_back({std::string("contrasto locale ") + strength,
                              [clip = clip](const cv::Mat& p) { return LocalContrast(p, clip); }});
    candidates.push_back({"contrasto locale molto forte, poi aumentato ancora",
                          [](const cv::Mat& p) { return Stretched(LocalContrast(p, 16.0), 2.0); }});
    return candidates;
}

} // namespace

StartMeasure MeasureStart(const cv::Mat& picture, cv::Size area)
{
    if (picture.empty() || area.empty())
        return StartMeasure();
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    // Placed as the game and the editor's preview place it.
    const AreaPlacement placement = PlaceInArea(area.width, area.height, picture.cols, picture.rows);
    const std::unique_ptr<RevealPlan> plan = MakeRevealPlan(picture, grey, placement, [] { return true; });
    AreaSums sums(picture, placement);
    int current = -1;
    return MeasureStart(*plan, sums, current);
}

StartMeasure MeasureStart(const RevealPlan& plan, AreaSums& sums, int& current)
{
    StartMeasure measure;
    const cv::Rect shown(0, 0, plan.placement.width, plan.placement.height);
    const auto litAt = [&](int t) {
        ShowPlanned(plan, sums, current, t);
        return LitPixels(sums.Fitted()(shown));
    };
    measure.litAt300 = litAt(kTop);
    measure.brightAt300 = BrightPixels(sums.Fitted()(shown));
    measure.litAt0 = litAt(0);
    if (measure.litAt300 > 0) {
        measure.firstShownAt = kTop;
    } else if (measure.litAt0 > 0) {
        // The outline only grows as the threshold falls, and an area pixel's colour only
        // brightens with it: the lit pixels never fewer further down. So the first
        // threshold that lights one is found by halving, a few jumps from the
        // checkpoints, rather than by every step of the slider's way down.
        int dark = kTop, lit = 0;
        while (dark - lit > 1) {
            const int middle = (dark + lit) / 2;
            (litAt(middle) > 0 ? lit : dark) = middle;
        }
        measure.firstShownAt = lit;
    }
    ShowPlanned(plan, sums, current, 0);
    return measure;
}

StartAdjustment AdjustForStart(const cv::Mat& picture, cv::Size area)
{
    StartAdjustment best;
    best.before = MeasureStart(picture, area);
    best.after = best.before;
    if (best.before.StartsWell())
        return best;
    // The first, the mildest, that gives a start; failing that, the one that lights most.
    for (const Candidate& candidate : Candidates()) {
        cv::Mat adjusted = candidate.make(picture);
        const StartMeasure measure = MeasureStart(adjusted, area);
        if (measure.StartsWell() || measure.litAt300 > best.after.litAt300) {
            best.picture = adjusted;
            best.after = measure;
            best.how = candidate.how;
        }
        if (measure.StartsWell())
            break;
    }
    return best;
}
