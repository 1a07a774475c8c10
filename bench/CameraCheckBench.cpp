// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The authors' checker on a quiz of ten camera originals of 12, 24 and 50 megapixels,
// photos and fractal noise in turn: the command itself, a process each time as the author
// runs it, beside the floor of its pictures (each read, decoded, made grey and outlined
// at 300 once, one after another). Pin it to the cores it is judged on and read the
// minimum of the repetitions:
//
//   taskset -c 0-3 camera_check_bench --benchmark_repetitions=3
//
// The counter peakMB is the command's peak resident memory. SAGOMARIO_CHECK in the
// environment names another build of the command, to measure it beside this one.

#include "CameraPhotos.h"

#include "PictureBytes.h"
#include "PictureReader.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Runs the checker on the folder; its peak resident memory in megabytes, or -1.
double CheckFolder(const std::string& folder)
{
    const pid_t child = fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const char* other = std::getenv("SAGOMARIO_CHECK");
        const char* program = other != nullptr ? other : SAGOMARIO_CHECK;
        execl(program, program, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return -1;
    return double(usage.ru_maxrss) / 1024.0;
}

void Label(benchmark::State& state)
{
    state.SetLabel("ten of " + std::to_string(CameraSize(int(state.range(0))).area() / 1000000) + " MP");
}

void BM_Checker(benchmark::State& state)
{
    const std::string quiz = CameraQuiz(CameraSize(int(state.range(0))));
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, CheckFolder(quiz));
    state.counters["peakMB"] = peak;
    Label(state);
}

// The floor of the ten pictures, one after another.
void BM_Floor(benchmark::State& state)
{
    const std::string config = CameraQuiz(CameraSize(int(state.range(0)))) + "/Config/";
    cv::Mat grey, edges;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            std::vector<unsigned char> bytes;
            ReadPictureFile(config + "foto" + std::to_string(k) + ".jpg", bytes);
            const cv::Mat picture = DecodePicture(bytes);
            cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
            cv::Canny(grey, edges, 300, 900, 3, false);
        }
    }
    Label(state);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    benchmark->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BM_Floor)->Apply(Sizes);
BENCHMARK(BM_Checker)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
