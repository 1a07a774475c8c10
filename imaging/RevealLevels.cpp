#include "RevealLevels.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Canny with low = t and high = 3t: non-maximum suppression does not depend on t, and a
// local maximum of magnitude m is an edge at t when a path of local maxima, each above t,
// joins it to one above 3t. So a pixel's level is the widest path to it: the largest,
// over all paths from a seed, of the least of m - 1 along the path and (seed m - 1) / 3.
// A bucket queue from the top level down settles every pixel once.

namespace {

constexpr int kTopLevel = 300;
// Rows worked out at a time: Canny and Sobel on a stripe need two rows each side.
constexpr int kStripeRows = 256;
constexpr int kMargin = 2;

// The image with a frame of one pixel, so that every pixel has eight neighbours.
struct Framed
{
    int width;  // of a framed row
    int height;
    std::vector<std::int16_t> cap;  // m - 1 capped at the top level; -1: no local maximum
    std::vector<std::int16_t> best; // the widest path found so far; -1: none yet

    Framed(cv::Size size)
        : width(size.width + 2), height(size.height + 2),
          cap(std::size_t(width) * height, -1), best(std::size_t(width) * height, -1)
    {
    }
    std::size_t At(int x, int y) const { return std::size_t(y + 1) * width + (x + 1); }
};

// Marks the local maxima of rows [first, last) with their caps and seeds them.
void MarkStripe(const cv::Mat& grey, int first, int last, Framed& framed,
                std::vector<std::vector<std::uint32_t>>& buckets)
{
    const int from = std::max(0, first - kMargin);
    const int to = std::min(grey.rows, last + kMargin);
    // A copy of its own: Canny on a view would look beyond it into the whole picture
    // differently from how it treats the picture's own border.
    const cv::Mat stripe = grey.rowRange(from, to).clone();
    cv::Mat maxima, dx, dy;
    cv::Canny(stripe, maxima, 0.0, 0.0, 3, false);
    cv::Sobel(stripe, dx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::Sobel(stripe, dy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
    for (int y = first; y < last; ++y) {
        const int row = y - from;
        const std::uint8_t* isMaximum = maxima.ptr<std::uint8_t>(row);
        const std::int16_t* gx = dx.ptr<std::int16_t>(row);
        const std::int16_t* gy = dy.ptr<std::int16_t>(row);
        std::int16_t* cap = framed.cap.data() + framed.At(0, y);
        std::int16_t* best = framed.best.data() + framed.At(0, y);
        const std::uint32_t start = std::uint32_t(framed.At(0, y));
        for (int x = 0; x < grey.cols; ++x) {
            if (isMaximum[x] == 0)
                continue;
            // Canny at 0 marks exactly the local maxima of a magnitude above 0.
            const int below = std::abs(gx[x]) + std::abs(gy[x]) - 1;
            const int seed = std::min(below / 3, kTopLevel);
            cap[x] = std::int16_t(std::min(below, kTopLevel));
            best[x] = std::int16_t(seed);
            buckets[seed].push_back(start + std::uint32_t(x));
        }
    }
}

bool Spread(Framed& framed, std::vector<std::vector<std::uint32_t>>& buckets,
            const std::atomic<bool>& cancel)
{
    const std::ptrdiff_t w = framed.width;
    const std::ptrdiff_t neighbours[] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    std::int16_t* cap = framed.cap.data();
    std::int16_t* best = framed.best.data();
    for (int level = kTopLevel; level >= 0; --level) {
        std::vector<std::uint32_t>& bucket = buckets[level];
        std::size_t settled = 0;
        while (!bucket.empty()) {
            const std::uint32_t p = bucket.back();
            bucket.pop_back();
            // Raised after it was queued here: settled at the higher level already.
            if (best[p] != level)
                continue;
            if ((++settled & 0xFFFF) == 0 && cancel.load(std::memory_order_relaxed))
                return false;
            for (std::ptrdiff_t offset : neighbours) {
                const std::size_t q = std::size_t(std::ptrdiff_t(p) + offset);
                const int width = std::min<int>(level, cap[q]);
                if (width > best[q]) {
                    best[q] = std::int16_t(width);
                    buckets[width].push_back(std::uint32_t(q));
                }
            }
        }
        std::vector<std::uint32_t>().swap(bucket);
        if (cancel.load(std::memory_order_relaxed))
            return false;
    }
    return true;
}

} // namespace

cv::Mat RevealLevels(const cv::Mat& grey)
{
    const std::atomic<bool> never{false};
    return RevealLevels(grey, never);
}

cv::Mat RevealLevels(const cv::Mat& grey, const std::atomic<bool>& cancel)
{
    CV_Assert(grey.type() == CV_8UC1);
    Framed framed(grey.size());
    std::vector<std::vector<std::uint32_t>> buckets(kTopLevel + 1);
    for (int first = 0; first < grey.rows; first += kStripeRows) {
        if (cancel.load(std::memory_order_relaxed))
            return cv::Mat();
        MarkStripe(grey, first, std::min(grey.rows, first + kStripeRows), framed, buckets);
    }
    if (!Spread(framed, buckets, cancel))
        return cv::Mat();
    cv::Mat levels(grey.size(), CV_16SC1);
    for (int y = 0; y < grey.rows; ++y)
        std::copy_n(framed.best.data() + framed.At(0, y), grey.cols, levels.ptr<std::int16_t>(y));
    return levels;
}
