// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The author's day with ten camera originals: 4000 × 3000 photos made by ImageMagick
// (fractal plasma under bold shapes, JPEG quality 90), two of them portrait phone photos
// stored on their side with the orientation tag 6. Measured as the author waits:
// opening the quiz until every thumbnail and the first preview are there, switching to
// another question until its preview is there, the findings after an edit, the checker
// on the folder, and the copy that shows more outline at the start.
//
// The editor keeps what it worked out for the rest of the process (decoded pictures,
// previews, the checker's studies), as it does for an author: so opening is measured once
// a process, and each goal is best measured in a process of its own, one benchmark picked
// with --benchmark_filter. Each benchmark's peakMB counter is the process's peak resident
// memory so far.

#include <LiveCheck.h>
#include <MainWindow.h>
#include <PreviewCache.h>
#include <PreviewPanel.h>
#include <StartCopy.h>
#include <Thumbnails.h>

#include <PictureVariants.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
constexpr int kPhotos = 10;
const fs::path kBundled = fs::path(SAGOMARIO_DATA_DIR);

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A photo's worth of detail at every scale, with a few shapes standing out of it. The
// generator's own seed makes each photo the same from run to run.
void MakePhoto(const fs::path& path, int k, bool portrait)
{
    const std::string command =
        "convert -seed " + std::to_string(k + 1) +
        " -size 4000x3000 plasma:fractal -blur 0x2 -fill 'rgba(250,240,220,0.7)' -draw "
        "'circle 1500,1400 1500,700' -fill 'rgba(30,40,60,0.6)' -draw 'rectangle " +
        std::to_string(400 + 200 * k) + ",300 " + std::to_string(1400 + 200 * k) + ",1200' -quality 90 '" +
        path.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ImageMagick's convert is needed to make the photos");
    if (portrait) {
        const Bytes turned = JpegWithOrientation(ReadBytes(path), 6);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(turned.data()), std::streamsize(turned.size()));
    }
}

// Made once beside the other benchmarks' folders and kept for the next run: a dozen
// seconds of ImageMagick each.
class PhotoQuiz
{
public:
    PhotoQuiz() : m_base(fs::temp_directory_path() / "sagomario-photo-quiz-bench")
    {
        const fs::path config = m_base / "Config";
        fs::create_directories(config);
        for (const char* name :
             {"intro.jpeg", "OK.JPG", "NO.JPG", "WAIT.JPG", "OK.wav", "NO.wav", "Istruzioni.txt"})
            fs::copy_file(kBundled / "Config" / name, config / name, fs::copy_options::overwrite_existing);
        std::ostringstream catalogue;
        for (int k = 0; k < kPhotos; ++k) {
            const std::string name = "foto" + std::to_string(k) + ".jpg";
            if (!fs::exists(config / name))
                MakePhoto(config / name, k, k == 3 || k == 7);
            const std::string answer = "Foto " + std::to_string(k);
            catalogue << name << "\r\n" << answer << "\r\nAltro\r\nAltro ancora\r\n" << answer << "\r\n";
        }
        m_catalogue = catalogue.str();
        std::ofstream(config / "Config.txt", std::ios::binary) << m_catalogue;
    }

    QString Base() const { return QString::fromStdString(m_base.string()); }
    QString Config() const { return QString::fromStdString((m_base / "Config").string()); }
    const std::string& Catalogue() const { return m_catalogue; }

private:
    fs::path m_base;
    std::string m_catalogue;
};

const PhotoQuiz& Photos()
{
    static const PhotoQuiz quiz;
    return quiz;
}

void WaitFor(const std::function<bool()>& done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double PeakMegabytes(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void AskForEveryThumbnail(MainWindow& window)
{
    QAbstractItemModel* model = window.List()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        model->data(model->index(row, 0), Qt::DecorationRole);
}

void BM_OpenUntilThumbnailsAndFirstPreview(benchmark::State& state)
{
    const QString base = Photos().Base();
    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>();
        window->show();
        window->Open(base);
        AskForEveryThumbnail(*window);
        WaitFor([&] { return !window->ThumbnailCache().Busy() && window->Preview()->Ready(); });
        // Closing waits for the findings that opening started: not part of opening.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["peakMB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenUntilThumbnailsAndFirstPreview)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The findings that opening starts, the first check of the quiz's pictures.
void BM_FindingsOnOpening(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>();
        bool checked = false;
        QObject::connect(&window->Checker(), &LiveCheck::Checked,
                         [&checked](const std::vector<Finding>&) { checked = true; });
        window->show();
        window->Open(Photos().Base());
        WaitFor([&] { return checked; });
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["peakMB"] = PeakMegabytes();
}
BENCHMARK(BM_FindingsOnOpening)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// `ahead`: the author looks at each question until the ones beside it are prepared, as
// one does; otherwise the next is asked for as soon as the last is shown.
void SwitchQuestions(benchmark::State& state, bool ahead)
{
    MainWindow window;
    window.show();
    window.Open(Photos().Base());
    AskForEveryThumbnail(window);
    // The findings that opening starts are left to end first: a switch is measured alone.
    WaitFor([&] {
        return !window.ThumbnailCache().Busy() && window.Preview()->Ready() && !window.Checker().Busy();
    });
    QAbstractItemModel* model = window.List()->model();
    int row = 0;
    for (auto _ : state) {
        if (ahead) {
            state.PauseTiming();
            WaitFor([] { return !SharedPreviews().Busy(); });
            state.ResumeTiming();
        }
        row = (row + 1) % model->rowCount();
        window.List()->selectionModel()->setCurrentIndex(model->index(row, 0),
                                                         QItemSelectionModel::ClearAndSelect);
        WaitFor([&] { return window.Preview()->Ready(); });
    }
    state.counters["peakMB"] = PeakMegabytes();
}

void BM_SwitchQuestionUntilItsPreview(benchmark::State& state)
{
    SwitchQuestions(state, true);
}
BENCHMARK(BM_SwitchQuestionUntilItsPreview)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

void BM_SwitchQuestionAtOnce(benchmark::State& state)
{
    SwitchQuestions(state, false);
}
BENCHMARK(BM_SwitchQuestionAtOnce)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

void BM_FindingsAfterAnEdit(benchmark::State& state)
{
    LiveCheck check;
    bool checked = false;
    QObject::connect(&check, &LiveCheck::Checked,
                     [&checked](const std::vector<Finding>&) { checked = true; });
    std::string catalogue = Photos().Catalogue();
    // An edit follows the check of the quiz as it was.
    check.Check(Photos().Config(), catalogue);
    WaitFor([&] { return checked && !check.Busy(); });
    int edit = 0;
    for (auto _ : state) {
        // An answer retyped, as an author does between two checks.
        catalogue.replace(catalogue.find("Altro"), 5, edit++ % 2 ? "Altro" : "Alto ");
        checked = false;
        check.Check(Photos().Config(), catalogue);
        WaitFor([&] { return checked && !check.Busy(); });
    }
    state.counters["peakMB"] = PeakMegabytes();
}
BENCHMARK(BM_FindingsAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The command itself, a process each time as the author runs it; the counters give its CPU
// seconds (both cores) and its peak memory.
void BM_CheckerOnTheFolder(benchmark::State& state)
{
    const std::string command =
        std::string("'") + SAGOMARIO_CHECK + "' '" + Photos().Base().toStdString() + "' >/dev/null 2>&1";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    state.counters["cpuSecondsEach"] =
        (seconds(children.ru_utime) + seconds(children.ru_stime)) / double(state.iterations());
    state.counters["peakMB"] = PeakMegabytes(RUSAGE_CHILDREN);
}
BENCHMARK(BM_CheckerOnTheFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// The command that makes a copy with more outline at the start, on a camera original that
// starts black; the counters give the area's lit pixels at 300 before and after.
void BM_StartCopyOf12Megapixels(benchmark::State& state)
{
    const fs::path work = fs::temp_directory_path() / "sagomario-start-copy-bench";
    fs::create_directories(work);
    const std::string source = (Photos().Config().toStdString()) + "/foto0.jpg";
    StartCopy copy;
    for (auto _ : state) {
        copy = MakeStartCopy(source, work.string());
        if (!copy.name.empty())
            fs::remove(work / copy.name);
    }
    state.counters["firstShownBefore"] = copy.before.firstShownAt;
    state.counters["litAt300Before"] = copy.before.litAt300;
    state.counters["litAt300After"] = copy.after.litAt300;
    state.SetLabel(copy.error.empty() ? copy.how : copy.error);
    fs::remove_all(work);
}
BENCHMARK(BM_StartCopyOf12Megapixels)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
} // namespace
