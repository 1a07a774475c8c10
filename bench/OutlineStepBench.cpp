// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help slider's outline as the dialog draws it at every redraw (read the file, make
// the outline at the threshold, draw it into the picture area) on two 12-megapixel
// JPEGs, a photo and fractal noise (another size through OUTLINE_BENCH_SIZE): the direct
// way beside ours, in the same run.
//
//   imaging_bench                       the benchmarks and a summary with the speed-ups
//   imaging_bench --peak_memory=photo   one question on ours alone, then its peak memory

#include "ContourRenderer.h"
#include "PictureBytes.h"
#include "PicturePresenter.h"
#include "PreparedPicture.h"
#include "QuestionOutline.h"
#include "RevealLevels.h"
#include "RevealPlan.h"

#include <DisplayAreas.h>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// The picture area's client size: the dialog's, or another given as
// OUTLINE_BENCH_AREA=<width>x<height> (977x565 at a 1920 × 1080 board's full screen).
cv::Size AreaSize()
{
    static const cv::Size size = [] {
        int width = 0, height = 0;
        const char* given = std::getenv("OUTLINE_BENCH_AREA");
        if (given != nullptr && std::sscanf(given, "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            return cv::Size(width, height);
        return cv::Size(353, 220);
    }();
    return size;
}
const cv::Size kArea = AreaSize();
const cv::Size kBoardArea(977, 565);
// The pictures' size: 12 megapixels, or another given as OUTLINE_BENCH_SIZE=<width>x<height>.
cv::Size PictureSize()
{
    static const cv::Size size = [] {
        int width = 0, height = 0;
        const char* given = std::getenv("OUTLINE_BENCH_SIZE");
        if (given != nullptr && std::sscanf(given, "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            return cv::Size(width, height);
        return cv::Size(4000, 3000);
    }();
    return size;
}
const char* const kPictureNames[] = {"photo", "noise"};
const int kThresholds[] = {300, 150, 20, 0};

// A bundled photo enlarged to 12 MP, with grain and fine detail as a phone's photo has.
cv::Mat PhotoOf12Megapixels()
{
    const cv::Mat small = cv::imread(SAGOMARIO_DATA_DIR "/Config/cavallo.jpg", cv::IMREAD_COLOR);
    CV_Assert(!small.empty());
    cv::Mat photo;
    cv::resize(small, photo, PictureSize(), 0, 0, cv::INTER_CUBIC);
    cv::Mat detail(PictureSize() / 4, CV_8UC3);
    cv::RNG rng(9);
    rng.fill(detail, cv::RNG::NORMAL, 128, 30);
    cv::resize(detail, detail, PictureSize(), 0, 0, cv::INTER_CUBIC);
    cv::addWeighted(photo, 1.0, detail, 0.25, -32, photo);
    cv::Mat grain(PictureSize(), CV_8UC3);
    rng.fill(grain, cv::RNG::NORMAL, 0, 4);
    photo += grain;
    return photo;
}

// Octaves of random noise, each twice as fine and half as strong as the one before.
cv::Mat FractalNoise()
{
    cv::Mat sum(PictureSize(), CV_32FC3, cv::Scalar::all(0));
    cv::RNG rng(21);
    float amplitude = 1.0f;
    for (int cells = 4; cells < PictureSize().width * 2; cells *= 2, amplitude *= 0.5f) {
        cv::Mat octave(std::max(2, cells * 3 / 4), cells, CV_32FC3);
        rng.fill(octave, cv::RNG::UNIFORM, -1.0, 1.0);
        cv::resize(octave, octave, PictureSize(), 0, 0, cv::INTER_CUBIC);
        sum += amplitude * octave;
    }
    cv::Mat noise;
    cv::normalize(sum, sum, 0, 255, cv::NORM_MINMAX);
    sum.convertTo(noise, CV_8UC3);
    return noise;
}

class Pictures
{
public:
    Pictures() : m_folder(std::filesystem::temp_directory_path() / "sagomario-bench")
    {
        std::filesystem::create_directories(m_folder);
    }
    ~Pictures()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    const std::string& Path(int which)
    {
        auto found = m_paths.find(which);
        if (found == m_paths.end()) {
            const std::string path = (m_folder / (std::string(kPictureNames[which]) + ".jpg")).string();
            cv::imwrite(path, which == 0 ? PhotoOf12Megapixels() : FractalNoise(),
                        {cv::IMWRITE_JPEG_QUALITY, 92});
            found = m_paths.emplace(which, path).first;
        }
        return found->second;
    }

private:
    std::filesystem::path m_folder;
    std::map<int, std::string> m_paths;
};

Pictures& ThePictures()
{
    static Pictures pictures;
    return pictures;
}

// The picture area: a client-edge display area of the dialog's size, in a shown window.
class PictureArea
{
public:
    PictureArea() : m_dialog(std::make_unique<QWidget>())
    {
        m_dialog->resize(kArea.width + 40, kArea.height + 40);
        m_area = DisplayAreas::Create(m_dialog.get(), 2);
        m_area->setGeometry(10, 10, kArea.width + 4, kArea.height + 4);
        m_dialog->show();
        QApplication::processEvents();
    }
    QWidget* Area() { return m_area; }
    // As the dialog lays it out again, maximised or at full screen.
    void Resize(cv::Size client)
    {
        m_dialog->resize(client.width + 40, client.height + 40);
        m_area->resize(client.width + 4, client.height + 4);
        QApplication::processEvents();
    }
    cv::Mat Pixels() const
    {
        const QImage image = DisplayAreas::Pixels(m_area);
        cv::Mat pixels(image.height(), image.width(), CV_8UC4, const_cast<uchar*>(image.bits()),
                       std::size_t(image.bytesPerLine()));
        return pixels.clone();
    }

private:
    std::unique_ptr<QWidget> m_dialog;
    QWidget* m_area;
};

// Today's way: read, outline the canvas, copy it for the presenter, stretch it.
void DirectStep(const std::string& path, int threshold, QWidget* area)
{
    ContourRenderer renderer;
    renderer.LoadPicture(path);
    renderer.Render(threshold);
    PicturePresenter outline;
    outline.CopyOf(renderer.Canvas());
    outline.DrawToArea(area);
}

double MillisecondsOf(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

template <typename Step>
double Timed(Step&& step)
{
    const Clock::time_point start = Clock::now();
    step();
    return MillisecondsOf(Clock::now() - start);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The slider swept from 300 to 0 one step at a time, then 100 random jumps, each step
// measured by `measure`.
template <typename Measure>
void SweepAndJumps(QuestionOutline& outline, const std::string& path, QWidget* area, Measure&& measure,
                   std::vector<double>& sweep, std::vector<double>& jumps)
{
    for (int t = 300; t >= 0; --t)
        sweep.push_back(measure([&] { outline.Show(path, t, area); }));
    std::mt19937 random(5);
    for (int i = 0; i < 100; ++i) {
        const int t = int(random() % 301);
        jumps.push_back(measure([&] { outline.Show(path, t, area); }));
    }
}

// At how many sampled thresholds the area differs from the direct way's.
int Mismatches(QuestionOutline& outline, const std::string& path, PictureArea& picture,
               PictureArea& reference)
{
    int mismatches = 0;
    for (int t : {300, 250, 150, 90, 40, 20, 7, 1, 0}) {
        outline.Show(path, t, picture.Area());
        DirectStep(path, t, reference.Area());
        mismatches += cv::norm(picture.Pixels(), reference.Pixels(), cv::NORM_INF) != 0;
    }
    return mismatches;
}

// Mean milliseconds per step at each threshold, for the summary.
std::map<std::pair<int, int>, double> g_direct, g_ours;

void Label(benchmark::State& state)
{
    state.SetLabel(std::string(kPictureNames[state.range(0)]) + " t=" + std::to_string(state.range(1)));
}

void Direct(benchmark::State& state)
{
    const std::string& path = ThePictures().Path(int(state.range(0)));
    const int threshold = int(state.range(1));
    PictureArea picture;
    double total = 0;
    for (auto _ : state) {
        const double ms = Timed([&] { DirectStep(path, threshold, picture.Area()); });
        state.SetIterationTime(ms / 1000);
        total += ms;
    }
    g_direct[{int(state.range(0)), threshold}] = total / double(state.iterations());
    Label(state);
}

// A step of the slider arriving at the threshold from the one next to it, once the
// worker's results are ready.
void Ours(benchmark::State& state)
{
    const std::string& path = ThePictures().Path(int(state.range(0)));
    const int threshold = int(state.range(1));
    const int neighbour = threshold == 300 ? 299 : threshold + 1;
    PictureArea picture;
    QuestionOutline outline;
    outline.Show(path, 300, picture.Area());
    outline.WaitForWorker();
    double total = 0;
    for (auto _ : state) {
        outline.Show(path, neighbour, picture.Area());
        const double ms = Timed([&] { outline.Show(path, threshold, picture.Area()); });
        state.SetIterationTime(ms / 1000);
        total += ms;
    }
    state.counters["prepared"] = outline.Prepared();
    g_ours[{int(state.range(0)), threshold}] = total / double(state.iterations());
    Label(state);
}

void Thresholds(benchmark::internal::Benchmark* benchmark)
{
    for (int picture : {0, 1})
        for (int threshold : kThresholds)
            benchmark->Args({picture, threshold});
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
}

BENCHMARK(Direct)->Apply(Thresholds);
BENCHMARK(Ours)->Apply(Thresholds);

// The worker's share of a question: each pixel's level, the pixels in level order and
// the checkpoints of the sums, on an idle machine. It must be done well within the second
// after the first outline for the slider's steps to be fast from then on.
void Plan(benchmark::State& state)
{
    const cv::Mat picture = cv::imread(ThePictures().Path(int(state.range(0))), cv::IMREAD_COLOR);
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    PictureArea area;
    const AreaPlacement placement = PicturePresenter::PlacementOf(area.Area(), picture.size());
    std::size_t pixels = 0, checkpoints = 0;
    for (auto _ : state) {
        const std::unique_ptr<RevealPlan> plan =
            MakeRevealPlan(picture, grey, placement, [] { return true; });
        pixels = plan->order.size();
        checkpoints = plan->checkpoints.size();
    }
    state.counters["outline_pixels"] = double(pixels);
    state.counters["checkpoints"] = double(checkpoints);
    state.SetLabel(kPictureNames[state.range(0)]);
}

BENCHMARK(Plan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A whole question as the player met it before anything was prepared ahead: its first
// outline, a jump to 0 right after
// it, then, from a second after the first outline, a sweep from 300 to 0 one step at a
// time and 100 random jumps; the direct way's first outline and jump beside them. The
// area is checked against the direct way's at sampled thresholds.
void Question(benchmark::State& state)
{
    const std::string& path = ThePictures().Path(int(state.range(0)));
    PictureArea picture, reference;
    for (auto _ : state) {
        std::vector<double> direct300, direct0, first, jump0;
        for (int round = 0; round < 5; ++round) {
            direct300.push_back(Timed([&] { DirectStep(path, 300, reference.Area()); }));
            direct0.push_back(Timed([&] { DirectStep(path, 0, reference.Area()); }));
            QuestionOutline fresh;
            first.push_back(Timed([&] { fresh.Show(path, 300, picture.Area()); }));
            jump0.push_back(Timed([&] { fresh.Show(path, 0, picture.Area()); }));
        }
        QuestionOutline outline;
        const Clock::time_point shown = Clock::now();
        outline.Show(path, 300, picture.Area());
        std::this_thread::sleep_until(shown + std::chrono::seconds(1));
        // The dialog takes the work when the worker's message reaches it; with no message
        // loop here, it is taken at the mark.
        outline.TakeWorkersResult();
        state.counters["ready_after_1s"] = outline.Prepared();
        std::vector<double> sweep, jumps;
        SweepAndJumps(
            outline, path, picture.Area(), [](auto&& step) { return Timed(step); }, sweep, jumps);
        const int mismatches = Mismatches(outline, path, picture, reference);
        state.counters["first_ms"] = Median(first);
        state.counters["direct300_ms"] = Median(direct300);
        state.counters["first_ratio"] = Median(first) / Median(direct300);
        state.counters["jump0_ms"] = Median(jump0);
        state.counters["direct0_ms"] = Median(direct0);
        state.counters["jump0_ratio"] = Median(jump0) / Median(direct0);
        state.counters["sweep_median_ms"] = Median(sweep);
        state.counters["sweep_max_ms"] = *std::max_element(sweep.begin(), sweep.end());
        state.counters["jumps_median_ms"] = Median(jumps);
        state.counters["jumps_max_ms"] = *std::max_element(jumps.begin(), jumps.end());
        state.counters["mismatches"] = mismatches;
        state.counters["file_MB"] = double(std::filesystem::file_size(path)) / (1 << 20);
    }
    state.SetLabel(kPictureNames[state.range(0)]);
}

BENCHMARK(Question)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

double CpuMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// This thread's CPU milliseconds for a step: what the dialog's thread spends on it.
template <typename Step>
double ThreadCpu(Step&& step)
{
    const double start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    step();
    return CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
}

// A whole question as the dialog meets it now: the picture prepared ahead on the worker
// while the dialog waits, then its first outline, Home right after it, a redraw at the
// same threshold, a sweep from 300 to 0, 100 random jumps and the full picture drawn at
// GO. The `_cpu_ms` counters are the dialog's thread's CPU time; `ahead_ms` is how long
// the preparation took, `process_cpu_ms` the whole process's CPU over the question. The
// area is checked against the direct way's at sampled thresholds.
void AheadQuestion(benchmark::State& state)
{
    const std::string& path = ThePictures().Path(int(state.range(0)));
    PictureArea picture, reference;
    for (auto _ : state) {
        const double processStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        QuestionOutline outline;
        double aheadCpu = ThreadCpu([&] { outline.PrepareAhead(path, picture.Area()); });
        const double ahead = Timed([&] { outline.WaitForWorker(); });
        state.counters["ahead_ready"] = outline.PreparedAhead(path);
        const double first = ThreadCpu([&] { outline.Show(path, 300, picture.Area()); });
        state.counters["first_prepared"] = outline.Prepared();
        const double home = ThreadCpu([&] { outline.Show(path, 0, picture.Area()); });
        const double redraw = ThreadCpu([&] { outline.Show(path, 0, picture.Area()); });
        std::vector<double> sweep, jumps;
        SweepAndJumps(
            outline, path, picture.Area(), [](auto&& step) { return ThreadCpu(step); }, sweep, jumps);
        const double full = ThreadCpu([&] {
            PicturePresenter presenter;
            presenter.CopyOf(outline.Picture());
            presenter.DrawToArea(picture.Area());
        });
        const double process = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        const int mismatches = Mismatches(outline, path, picture, reference);
        state.counters["ahead_call_cpu_ms"] = aheadCpu;
        state.counters["ahead_ms"] = ahead;
        state.counters["first_cpu_ms"] = first;
        state.counters["home_cpu_ms"] = home;
        state.counters["redraw_cpu_ms"] = redraw;
        state.counters["sweep_median_cpu_ms"] = Median(sweep);
        state.counters["sweep_max_cpu_ms"] = *std::max_element(sweep.begin(), sweep.end());
        state.counters["jumps_median_cpu_ms"] = Median(jumps);
        state.counters["jumps_max_cpu_ms"] = *std::max_element(jumps.begin(), jumps.end());
        state.counters["full_picture_cpu_ms"] = full;
        state.counters["process_cpu_ms"] = process;
        state.counters["mismatches"] = mismatches;
    }
    state.SetLabel(kPictureNames[state.range(0)]);
}

BENCHMARK(AheadQuestion)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The work ahead of a question, piece by piece, on one thread: reading the file, decoding
// it with its grey picture, each pixel's level, and the rest of the plan. The pause after
// GO is two seconds: all of it must fit there, on a machine that may be busy elsewhere.
void AheadParts(benchmark::State& state)
{
    const std::string& path = ThePictures().Path(int(state.range(0)));
    PictureArea area;
    for (auto _ : state) {
        PreparedPicture prepared;
        std::vector<unsigned char> bytes;
        state.counters["read_cpu_ms"] = ThreadCpu([&] { ReadPictureFile(path, bytes); });
        state.counters["decode_cpu_ms"] = ThreadCpu([&] { prepared.Decode(path, bytes); });
        const AreaPlacement placement = PicturePresenter::PlacementOf(area.Area(), prepared.picture.size());
        RevealedLevels revealed;
        state.counters["levels_cpu_ms"] = ThreadCpu([&] {
            Reveal(
                prepared.picture, [] { return true; }, revealed);
        });
        state.counters["plan_cpu_ms"] = ThreadCpu(
            [&] { MakeRevealPlan(prepared.picture, prepared.grey, placement, [] { return true; }); });
    }
    state.SetLabel(kPictureNames[state.range(0)]);
}

BENCHMARK(AheadParts)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The class asks for the board in the middle of a question, its plan made at the dialog's
// size: the area grows to the board's, and the dialog's thread shows the slider's step
// there and then takes the workers' results as their messages would come, every
// millisecond. Measured: the wall time until the exact outline at the new size is drawn
// (`shown_ms`; the area keeps its old pixels till then), then until the new placement's
// plan serves (`planned_ms`); the longest the
// dialog's thread was busy at once (`longest_cpu_ms`); and whether the outline is the
// direct way's at the new size at sampled thresholds afterwards.
void Grown(benchmark::State& state)
{
    const std::string& path = ThePictures().Path(int(state.range(0)));
    const int threshold = int(state.range(1));
    for (auto _ : state) {
        PictureArea picture, reference;
        reference.Resize(kBoardArea);
        QuestionOutline outline;
        outline.Show(path, threshold, picture.Area());
        outline.WaitForWorker();
        DirectStep(path, threshold, reference.Area());
        const cv::Mat expected = reference.Pixels();
        picture.Resize(kBoardArea);
        const Clock::time_point grown = Clock::now();
        double longest = ThreadCpu([&] { outline.Show(path, threshold, picture.Area()); });
        double shown = -1, planned = -1;
        while (planned < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            longest = std::max(longest, ThreadCpu([&] { outline.TakeWorkersResult(); }));
            const double since = std::chrono::duration<double, std::milli>(Clock::now() - grown).count();
            if (shown < 0 && cv::norm(picture.Pixels(), expected, cv::NORM_INF) == 0)
                shown = since;
            if (outline.Prepared()) {
                longest =
                    std::max(longest, ThreadCpu([&] { outline.Show(path, threshold, picture.Area()); }));
                planned = std::chrono::duration<double, std::milli>(Clock::now() - grown).count();
            }
        }
        const bool exact = cv::norm(picture.Pixels(), expected, cv::NORM_INF) == 0;
        state.counters["shown_ms"] = shown;
        state.counters["planned_ms"] = planned;
        state.counters["longest_cpu_ms"] = longest;
        state.counters["mismatches"] = Mismatches(outline, path, picture, reference) + !exact;
    }
    Label(state);
}

BENCHMARK(Grown)
    ->Args({0, 300})
    ->Args({0, 150})
    ->Args({0, 20})
    ->Args({0, 0})
    ->Args({1, 150})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void PrintSpeedUps()
{
    std::printf("\n%-6s %5s %12s %12s %9s\n", "", "t", "direct ms", "ours ms", "speed-up");
    for (const auto& [key, direct] : g_direct) {
        const auto ours = g_ours.find(key);
        if (ours == g_ours.end())
            continue;
        std::printf("%-6s %5d %12.2f %12.3f %8.0fx\n", kPictureNames[key.first], key.second, direct,
                    ours->second, direct / ours->second);
    }
}

// The process's peak resident memory, in megabytes.
double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return -1;
}

// The process's resident memory now, in megabytes.
double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return -1;
}

// One question on our way alone, in a process of its own: first outline, worker, sweep,
// jumps.
int PeakMemory(std::string name)
{
    const bool ahead = name.rfind("ahead-", 0) == 0;
    if (ahead)
        name = name.substr(6);
    const int which = name == "noise" ? 1 : 0;
    const std::string& path = ThePictures().Path(which);
    // Making the picture is no part of the question: the peak starts again from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = PeakMegabytes();
    PictureArea picture;
    QuestionOutline outline;
    if (ahead) {
        // As the game meets it: prepared ahead, then shown.
        outline.PrepareAhead(path, picture.Area());
        outline.WaitForWorker();
        std::printf("prepared ahead: peak %.0f MB, held %.0f MB\n", PeakMegabytes(), ResidentMegabytes());
    }
    outline.Show(path, 300, picture.Area());
    outline.Show(path, 0, picture.Area());
    outline.WaitForWorker();
    for (int t = 300; t >= 0; --t)
        outline.Show(path, t, picture.Area());
    std::printf("peak resident memory, %s: %.0f MB (%.0f MB before the question)\n", name.c_str(),
                PeakMegabytes(), before);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string memoryOption = "--peak_memory=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(memoryOption, 0) == 0)
            return PeakMemory(std::string(argv[i]).substr(memoryOption.size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintSpeedUps();
    benchmark::Shutdown();
    return 0;
}
