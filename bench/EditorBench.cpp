// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor opening a quiz: until every thumbnail is on the list and the first
// question's preview is prepared, for the bundled quiz and for ten 12-megapixel photos;
// and a step of the preview's slider on a 12-megapixel photo, across the whole range.
//
// BM_OpenGivenFolder opens the quiz folder that SAGOMARIO_BENCH_FOLDER names, once, until
// the thumbnails, the first question's preview and the live check are all done: run alone
// (--benchmark_filter=BM_OpenGivenFolder) under /usr/bin/time -v, it tells what one file
// costs the editor, against a folder holding an honest picture.

#include <MainWindow.h>
#include <OutlinePreview.h>
#include <PictureArea.h>
#include <PreviewPanel.h>

#include <Fixtures.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
const fs::path kBundled = fs::path(SAGOMARIO_DATA_DIR);

// Ten questions on 4000 × 3000 JPEGs; made once, removed at the end.
class PhotoQuiz
{
public:
    PhotoQuiz() : m_base(fs::temp_directory_path() / "sagomario-editor-bench")
    {
        fs::remove_all(m_base);
        fs::create_directories(m_base / "Config");
        std::ofstream catalogue(m_base / "Config" / "Config.txt", std::ios::binary);
        for (int k = 0; k < 10; ++k) {
            const std::string name = "foto" + std::to_string(k) + ".jpg";
            cv::imwrite((m_base / "Config" / name).string(),
                        TexturedPicture(cv::Size(4000, 3000), unsigned(k + 1)),
                        {cv::IMWRITE_JPEG_QUALITY, 90});
            catalogue << name << "\r\nFoto\r\nAltro\r\nAltro ancora\r\nFoto\r\n";
        }
    }
    ~PhotoQuiz() { fs::remove_all(m_base); }
    QString Base() const { return QString::fromStdString(m_base.string()); }

private:
    fs::path m_base;
};

// Opens the quiz in a fresh window and runs its events until every thumbnail of the list
// is there: what the author waits for before the quiz is in view. The first question's
// preview is prepared meanwhile and measured on its own below.
void OpenAndWait(const QString& folder)
{
    MainWindow window;
    window.show();
    window.Open(folder);
    for (int row = 0; row < window.List()->model()->rowCount(); ++row)
        window.List()->model()->data(window.List()->model()->index(row, 0), Qt::DecorationRole);
    while (window.ThumbnailCache().Busy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_OpenBundledQuiz(benchmark::State& state)
{
    for (auto _ : state)
        OpenAndWait(QString::fromStdString(kBundled.string()));
}
BENCHMARK(BM_OpenBundledQuiz)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_OpenTenPhotosOf12Megapixels(benchmark::State& state)
{
    static const PhotoQuiz photos;
    for (auto _ : state)
        OpenAndWait(photos.Base());
}
BENCHMARK(BM_OpenTenPhotosOf12Megapixels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The preview's preparation of a 12-megapixel photo, off the window's thread.
void BM_PreparePreviewOf12Megapixels(benchmark::State& state)
{
    static const cv::Mat photo = TexturedPicture(cv::Size(4000, 3000), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(OutlinePreview::Prepare(photo, kPictureArea, [] { return true; }));
}
BENCHMARK(BM_PreparePreviewOf12Megapixels)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// One slider step of the prepared preview, alternating between the threshold and 300.
void BM_PreviewStepOn12Megapixels(benchmark::State& state)
{
    static const cv::Mat photo = TexturedPicture(cv::Size(4000, 3000), 1);
    static std::unique_ptr<OutlinePreview> preview =
        OutlinePreview::Prepare(photo, kPictureArea, [] { return true; });
    const int threshold = int(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview->At(threshold).data);
        benchmark::DoNotOptimize(preview->At(300).data);
    }
}
BENCHMARK(BM_PreviewStepOn12Megapixels)->Arg(300)->Arg(150)->Arg(20)->Arg(0)->Unit(benchmark::kMillisecond);

// Whether the window's work on the quiz it opened is over: every thumbnail, the preview of
// the question shown, and the live check.
bool Settled(MainWindow& window, const bool& prepared)
{
    return !window.ThumbnailCache().Busy() && !window.Checker().Busy() &&
           (prepared || window.Preview()->Ready() || window.Preview()->Path().isEmpty());
}

void BM_OpenGivenFolder(benchmark::State& state)
{
    const char* folder = std::getenv("SAGOMARIO_BENCH_FOLDER");
    if (folder == nullptr) {
        state.SkipWithError("SAGOMARIO_BENCH_FOLDER names no quiz folder");
        return;
    }
    for (auto _ : state) {
        MainWindow window;
        bool prepared = false;
        QObject::connect(window.Preview(), &PreviewPanel::Prepared, [&prepared] { prepared = true; });
        window.show();
        window.Open(QString::fromLocal8Bit(folder));
        for (int row = 0; row < window.List()->model()->rowCount(); ++row)
            window.List()->model()->data(window.List()->model()->index(row, 0), Qt::DecorationRole);
        QElapsedTimer waited;
        waited.start();
        while (!Settled(window, prepared) && waited.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!Settled(window, prepared))
            state.SkipWithError("the editor was still busy after two minutes");
    }
}
BENCHMARK(BM_OpenGivenFolder)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
} // namespace
