// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A camera original's reveal plan beside its floor: what any showing of the picture costs
// at least (the file read and decoded, the grey picture and one Canny at 300), on photos
// and fractal noise of 12, 24 and 50 megapixels. Pin it to the cores it is judged on and
// read the minimum of the repetitions:
//
//   taskset -c 0-3 reveal_plan_bench --benchmark_repetitions=3

#include "CameraPhotos.h"

#include "AreaPlacement.h"
#include "PictureBytes.h"
#include "PictureReader.h"
#include "RevealLevels.h"
#include "RevealPlan.h"
#include "StripTeam.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

const char* const kKinds[] = {"photo", "noise"};
// The dialog's picture area.
constexpr int kAreaWidth = 353;
constexpr int kAreaHeight = 220;

const std::string& PathOf(int kind, int size)
{
    return CameraPicture(kind == 1, CameraSize(size));
}

cv::Mat Decoded(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(path, bytes))
        return cv::Mat();
    return DecodePicture(bytes);
}

void Label(benchmark::State& state)
{
    const cv::Size size = CameraSize(int(state.range(1)));
    state.SetLabel(std::string(kKinds[state.range(0)]) + " " + std::to_string(size.area() / 1000000) + " MP");
}

// The floor: the file read and decoded, made grey, and its outline at 300.
void BM_Floor(benchmark::State& state)
{
    const std::string& path = PathOf(int(state.range(0)), int(state.range(1)));
    cv::Mat grey, edges;
    for (auto _ : state) {
        const cv::Mat picture = Decoded(path);
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
        cv::Canny(grey, edges, 300, 900, 3, false);
        benchmark::DoNotOptimize(edges.data);
    }
    Label(state);
}

// The floor's parts, for the table.
void BM_Decode(benchmark::State& state)
{
    const std::string& path = PathOf(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Decoded(path).data);
    Label(state);
}

void BM_Canny300(benchmark::State& state)
{
    cv::Mat grey, edges;
    cv::cvtColor(Decoded(PathOf(int(state.range(0)), int(state.range(1)))), grey, cv::COLOR_BGR2GRAY);
    for (auto _ : state) {
        cv::Canny(grey, edges, 300, 900, 3, false);
        benchmark::DoNotOptimize(edges.data);
    }
    Label(state);
}

// Each pixel's level and the order, from the colour picture as the worker has it.
void BM_Levels(benchmark::State& state)
{
    const cv::Mat picture = Decoded(PathOf(int(state.range(0)), int(state.range(1))));
    std::size_t shown = 0;
    for (auto _ : state) {
        RevealedLevels revealed;
        Reveal(
            picture, [] { return true; }, revealed);
        shown = revealed.order.size();
    }
    state.counters["outline_Mpixels"] = double(shown) / 1e6;
    Label(state);
}

// The same on one thread: the work itself, whatever the cores.
void BM_LevelsOnOneThread(benchmark::State& state)
{
    const cv::Mat picture = Decoded(PathOf(int(state.range(0)), int(state.range(1))));
    for (auto _ : state) {
        RevealedLevels revealed;
        StripTeam team([] { return true; }, 1);
        Reveal(picture, team, revealed);
    }
    Label(state);
}

// The whole plan for the dialog's area, as the worker makes it.
void BM_Plan(benchmark::State& state)
{
    const cv::Mat picture = Decoded(PathOf(int(state.range(0)), int(state.range(1))));
    const AreaPlacement placement = PlaceInArea(kAreaWidth, kAreaHeight, picture.cols, picture.rows);
    std::size_t checkpoints = 0;
    for (auto _ : state) {
        const std::unique_ptr<RevealPlan> plan =
            MakeRevealPlan(picture, cv::Mat(), placement, [] { return true; });
        checkpoints = plan->checkpoints.size();
    }
    state.counters["checkpoints"] = double(checkpoints);
    Label(state);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int size = 0; size < 3; ++size)
        for (int kind = 0; kind < 2; ++kind)
            benchmark->Args({kind, size});
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
    benchmark->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_Floor)->Apply(Sizes);
BENCHMARK(BM_Decode)->Apply(Sizes);
BENCHMARK(BM_Canny300)->Apply(Sizes);
BENCHMARK(BM_Levels)->Apply(Sizes);
BENCHMARK(BM_LevelsOnOneThread)->Apply(Sizes);
BENCHMARK(BM_Plan)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
