#include "RevealLevels.h"

#include "HugePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

// Canny with low = t and high = 3t: non-maximum suppression does not depend on t, and a
// local maximum of magnitude m is an edge at t when a path of local maxima, each above t,
// joins it to one above 3t. So a pixel's level is the widest path to it: the largest,
// over all paths from a seed, of the least of m - 1 along the path and (seed m - 1) / 3.
// A bucket queue from the top level down settles every pixel once. The local maxima come
// from Canny's own gradient and suppression, worked out here the very same way in one
// pass: Canny itself at 0 would do the hysteresis for nothing and take its own threads.

namespace
{

constexpr int kTopLevel = 300;

using Buckets = std::vector<std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>>>;
// Canny's fixed-point tangent of 22.5 degrees.
constexpr int kShift = 15;
constexpr int kTan22 = int(0.4142135623730950488016887242097 * (1 << kShift) + 0.5);

// The image with a frame of one pixel, so that every pixel has eight neighbours.
struct Framed
{
    // What spreading looks at of a neighbour, side by side in one place.
    struct Cell
    {
        std::int16_t cap;  // m - 1 capped at the top level; -1: no local maximum
        std::int16_t best; // the widest path found so far; -1: none yet
    };
    int width; // of a framed row
    int height;
    std::vector<Cell, HugePageAllocator<Cell>> cells;

    explicit Framed(cv::Size size)
        : width(size.width + 2), height(size.height + 2),
          cells(std::size_t(width) * height, Cell{-1, -1})
    {
    }
    std::size_t At(int x, int y) const { return std::size_t(y + 1) * width + (x + 1); }
};

// The 3 x 3 Sobel derivatives of one row, the picture's border replicated, and their
// L1 magnitude; the magnitude row is framed by zeros, as Canny frames it.
void Gradient(const cv::Mat& grey, int y, std::int16_t* dx, std::int16_t* dy, int* magnitude)
{
    const int last = grey.cols - 1;
    const std::uint8_t* above = grey.ptr<std::uint8_t>(std::max(y - 1, 0));
    const std::uint8_t* row = grey.ptr<std::uint8_t>(y);
    const std::uint8_t* below = grey.ptr<std::uint8_t>(std::min(y + 1, grey.rows - 1));
    for (int x = 0; x <= last; ++x) {
        const int left = std::max(x - 1, 0);
        const int right = std::min(x + 1, last);
        const int gx = (above[right] - above[left]) + 2 * (row[right] - row[left]) +
                       (below[right] - below[left]);
        const int gy = (below[left] + 2 * below[x] + below[right]) -
                       (above[left] + 2 * above[x] + above[right]);
        dx[x] = std::int16_t(gx);
        dy[x] = std::int16_t(gy);
        magnitude[x + 1] = std::abs(gx) + std::abs(gy);
    }
    magnitude[0] = 0;
    magnitude[grey.cols + 1] = 0;
}

// Canny's non-maximum suppression: a pixel stays when its magnitude is above its two
// neighbours' across the gradient, in one of four directions; along the two axes, at
// least the one after is enough.
bool LocalMaximum(int m, int xs, int ys, const int* previous, const int* current,
                  const int* next, int j)
{
    const int x = std::abs(xs);
    const int y = std::abs(ys) << kShift;
    const int tan22x = x * kTan22;
    if (y < tan22x)
        return m > current[j - 1] && m >= current[j + 1];
    const int tan67x = tan22x + (x << (kShift + 1));
    if (y > tan67x)
        return m > previous[j] && m >= next[j];
    const int s = (xs ^ ys) < 0 ? -1 : 1;
    return m > previous[j - s] && m > next[j + s];
}

// Marks the local maxima of a magnitude above 0 with their caps, and seeds them.
void MarkMaxima(const cv::Mat& grey, Framed& framed,
                Buckets& buckets,
                const std::function<bool()>& goOn)
{
    const int columns = grey.cols;
    // Three rows of magnitudes in turn, each framed by zeros; none beyond the picture.
    std::vector<int> magnitudes(3 * std::size_t(columns + 2), 0);
    int* previous = magnitudes.data();
    int* current = previous + columns + 2;
    int* next = current + columns + 2;
    std::vector<std::int16_t> dx(2 * std::size_t(columns)), dy(2 * std::size_t(columns));
    std::int16_t* dxNow = dx.data();
    std::int16_t* dxNext = dxNow + columns;
    std::int16_t* dyNow = dy.data();
    std::int16_t* dyNext = dyNow + columns;
    Gradient(grey, 0, dxNow, dyNow, current);
    for (int y = 0; y < grey.rows; ++y) {
        if ((y & 15) == 0 && !goOn())
            return;
        if (y + 1 < grey.rows)
            Gradient(grey, y + 1, dxNext, dyNext, next);
        else
            std::fill(next, next + columns + 2, 0);
        Framed::Cell* cell = framed.cells.data() + framed.At(0, y);
        const std::uint32_t start = std::uint32_t(framed.At(0, y));
        for (int x = 0; x < columns; ++x) {
            const int m = current[x + 1];
            if (m <= 0 || !LocalMaximum(m, dxNow[x], dyNow[x], previous, current, next, x + 1))
                continue;
            const int below = m - 1;
            const int seed = std::min(below / 3, kTopLevel);
            cell[x] = {std::int16_t(std::min(below, kTopLevel)), std::int16_t(seed)};
            buckets[std::size_t(seed)].push_back(start + std::uint32_t(x));
        }
        std::swap(previous, current);
        std::swap(current, next);
        std::swap(dxNow, dxNext);
        std::swap(dyNow, dyNext);
    }
}

bool Spread(Framed& framed, Buckets& buckets,
            const std::function<bool()>& goOn)
{
    const std::ptrdiff_t w = framed.width;
    const std::ptrdiff_t neighbours[] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    Framed::Cell* cells = framed.cells.data();
    for (int level = kTopLevel; level >= 0; --level) {
        auto& bucket = buckets[std::size_t(level)];
        std::size_t settled = 0;
        while (!bucket.empty()) {
            const std::uint32_t p = bucket.back();
            bucket.pop_back();
            // Raised after it was queued here: settled at the higher level already.
            if (cells[p].best != level)
                continue;
            if ((++settled & 0x3FFF) == 0 && !goOn())
                return false;
            for (std::ptrdiff_t offset : neighbours) {
                Framed::Cell& q = cells[std::ptrdiff_t(p) + offset];
                const int width = std::min<int>(level, q.cap);
                if (width > q.best) {
                    q.best = std::int16_t(width);
                    buckets[std::size_t(width)].push_back(std::uint32_t(std::ptrdiff_t(p) + offset));
                }
            }
        }
        std::decay_t<decltype(bucket)>().swap(bucket);
        if (!goOn())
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
    return RevealLevels(grey, [&cancel] { return !cancel.load(std::memory_order_relaxed); });
}

cv::Mat RevealLevels(const cv::Mat& grey, const std::function<bool()>& goOn)
{
    CV_Assert(grey.type() == CV_8UC1);
    if (grey.empty())
        return cv::Mat(grey.size(), CV_16SC1);
    Framed framed(grey.size());
    Buckets buckets(kTopLevel + 1);
    bool going = true;
    const std::function<bool()> checkIn = [&] { return going = going && goOn(); };
    MarkMaxima(grey, framed, buckets, checkIn);
    if (!checkIn() || !Spread(framed, buckets, checkIn))
        return cv::Mat();
    cv::Mat levels;
    levels.allocator = HugePageMatAllocator();
    levels.create(grey.size(), CV_16SC1);
    for (int y = 0; y < grey.rows; ++y) {
        const Framed::Cell* cell = framed.cells.data() + framed.At(0, y);
        std::int16_t* level = levels.ptr<std::int16_t>(y);
        for (int x = 0; x < grey.cols; ++x)
            level[x] = cell[x].best;
    }
    return levels;
}
