// One outline step as the game takes it at every repaint of the help slider, beside the
// bare OpenCV calls that it cannot do without, on photo-like JPEGs of three sizes.

#include "ContourRenderer.h"
#include "PicturePresenter.h"

#include <DisplayAreas.h>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kThreshold = 150;
const cv::Size kArea(353, 220); // the picture area's client size in the dialog

// Gradients, soft shapes, hard edges and grain: enough texture for Canny to work on.
cv::Mat PhotoLike(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y) {
        auto* row = picture.ptr<cv::Vec3b>(y);
        for (int x = 0; x < size.width; ++x)
            row[x] = cv::Vec3b(uchar(255 * x / size.width), uchar(255 * y / size.height),
                               uchar(128 + 60 * std::sin(x * 0.01) * std::cos(y * 0.013)));
    }
    cv::RNG rng(12345);
    const int unit = std::max(4, size.width / 40);
    for (int i = 0; i < 60; ++i) {
        const cv::Point centre(rng.uniform(0, size.width), rng.uniform(0, size.height));
        const cv::Size axes(rng.uniform(unit, 6 * unit), rng.uniform(unit, 6 * unit));
        const cv::Scalar colour(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256));
        cv::ellipse(picture, centre, axes, rng.uniform(0, 180), 0, 360, colour, cv::FILLED,
                    cv::LINE_AA);
    }
    cv::GaussianBlur(picture, picture, cv::Size(0, 0), unit / 8.0 + 0.5);
    for (int i = 0; i < 20; ++i) {
        const cv::Point corner(rng.uniform(0, size.width), rng.uniform(0, size.height));
        cv::rectangle(picture, cv::Rect(corner, cv::Size(3 * unit, 2 * unit)),
                      cv::Scalar::all(rng.uniform(0, 2) * 255), cv::FILLED);
    }
    cv::Mat grain(size, CV_8UC3);
    rng.fill(grain, cv::RNG::NORMAL, 0, 10);
    picture += grain;
    return picture;
}

class Photos
{
public:
    Photos() : m_folder(std::filesystem::temp_directory_path() / "sagomario-bench")
    {
        std::filesystem::create_directories(m_folder);
    }
    ~Photos()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    const std::string& Of(int width, int height)
    {
        const std::string name = std::to_string(width) + "x" + std::to_string(height) + ".jpg";
        auto found = m_paths.find(name);
        if (found == m_paths.end()) {
            const std::string path = (m_folder / name).string();
            cv::imwrite(path, PhotoLike({width, height}), {cv::IMWRITE_JPEG_QUALITY, 90});
            found = m_paths.emplace(name, path).first;
        }
        return found->second;
    }

private:
    std::filesystem::path m_folder;
    std::map<std::string, std::string> m_paths;
};

Photos& ThePhotos()
{
    static Photos photos;
    return photos;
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

private:
    std::unique_ptr<QWidget> m_dialog;
    QWidget* m_area;
};

void SetLabel(benchmark::State& state)
{
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
    state.counters["MP"] = double(state.range(0) * state.range(1)) / 1e6;
}

void OutlineStep(benchmark::State& state)
{
    const std::string& path = ThePhotos().Of(int(state.range(0)), int(state.range(1)));
    PictureArea picture;
    ContourRenderer renderer;
    for (auto _ : state) {
        renderer.LoadPicture(path);
        renderer.Render(kThreshold);
        PicturePresenter presenter;
        presenter.CopyOf(renderer.Canvas());
        presenter.DrawToArea(picture.Area());
    }
    SetLabel(state);
}

void BareOpenCv(benchmark::State& state)
{
    const std::string& path = ThePhotos().Of(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        const cv::Mat picture = cv::imread(path, cv::IMREAD_COLOR);
        cv::Mat grey, mask, shown;
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
        cv::Canny(grey, mask, float(kThreshold), 3.0 * float(kThreshold), 3, false);
        cv::Mat canvas(picture.size(), CV_8UC3);
        canvas.setTo(0);
        picture.copyTo(canvas, mask);
        cv::resize(canvas, shown, kArea, 0, 0, cv::INTER_AREA);
        benchmark::DoNotOptimize(shown.data);
    }
    SetLabel(state);
}

// The presenter's part alone, beside OpenCV's own area resize of the same canvas.
void CopyAndDraw(benchmark::State& state)
{
    const cv::Mat canvas = PhotoLike({int(state.range(0)), int(state.range(1))});
    PictureArea picture;
    for (auto _ : state) {
        PicturePresenter presenter;
        presenter.CopyOf(&canvas);
        presenter.DrawToArea(picture.Area());
    }
    SetLabel(state);
}

void BareResize(benchmark::State& state)
{
    const cv::Mat canvas = PhotoLike({int(state.range(0)), int(state.range(1))});
    cv::Mat shown;
    for (auto _ : state) {
        cv::resize(canvas, shown, kArea, 0, 0, cv::INTER_AREA);
        benchmark::DoNotOptimize(shown.data);
    }
    SetLabel(state);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({640, 480})->Args({1632, 1224})->Args({4000, 3000});
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(OutlineStep)->Apply(Sizes);
BENCHMARK(BareOpenCv)->Apply(Sizes);
BENCHMARK(CopyAndDraw)->Apply(Sizes);
BENCHMARK(BareResize)->Apply(Sizes);

bool KeepMemory(int& argc, char** argv)
{
    const std::string option = "--keep_memory=0";
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == option) {
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // By default glibc hands large freed blocks back to the kernel and the next step
    // faults every page in again, which costs more than the computing on a virtual
    // machine; how much depends on which benchmark ran before. Keeping freed memory makes
    // the figures compare the work itself; --keep_memory=0 measures with the default.
    if (KeepMemory(argc, argv)) {
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
