// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's import of the formats the game does not read: an honest 640 × 480 HEIC
// decoded by its helper program, again and again (run it beside busy loops to see it
// taken on a loaded machine: a refusal stops it with an error), and what one file costs
// the import in a process of its own:
//   import_bench --cost-one=FILE   prints "size|CPU s|peak MB" above the process's own,
// the helper's CPU time included ("nothing" when refused).

#include <ImportFormats.h>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return 0;
}

double CpuSeconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int MeasureOne(const std::string& path)
{
    const long held = StatusKiB("VmHWM:");
    const double start = CpuSeconds(RUSAGE_SELF);
    const ImportSource read = ReadForImport(path);
    const double cpu = CpuSeconds(RUSAGE_SELF) - start + CpuSeconds(RUSAGE_CHILDREN);
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    const long peak = std::max(StatusKiB("VmHWM:") - held, children.ru_maxrss);
    std::printf("%s|%.2f|%ld\n",
                read.picture.empty()
                    ? "nothing"
                    : (std::to_string(read.picture.cols) + "x" + std::to_string(read.picture.rows)).c_str(),
                cpu, peak / 1024);
    return 0;
}

// The elephant of the sample quiz at 640 × 480, as a phone's HEIC.
std::string HonestHeic()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sagomario-import-bench";
    std::filesystem::create_directories(folder);
    const std::string png = (folder / "elefante.png").string();
    const std::string heic = (folder / "Elefante.heic").string();
    cv::Mat elephant;
    cv::resize(cv::imread(SAGOMARIO_DATA_DIR "/Config/elefante.png"), elephant, cv::Size(640, 480));
    if (!cv::imwrite(png, elephant) ||
        std::system(("heif-enc -q 90 '" + png + "' -o '" + heic + "' >/dev/null").c_str()) != 0)
        return {};
    return heic;
}

void BM_ImportHonestHeic(benchmark::State& state)
{
    static const std::string heic = HonestHeic();
    int refused = 0;
    for (auto _ : state)
        refused += ReadForImport(heic).picture.size() == cv::Size(640, 480) ? 0 : 1;
    state.counters["refused"] = refused;
    if (refused > 0)
        state.SkipWithError((std::to_string(refused) + " honest imports refused").c_str());
}
BENCHMARK(BM_ImportHonestHeic)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--cost-one=", 11) == 0)
            return MeasureOne(argv[i] + 11);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
