// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The authors' tool on the bundled quiz with its contact sheet, and on a quiz of ten
// 12-megapixel photos, the size a phone gives, with and without the sheet.

#include <CheckCommand.h>

#include <Fixtures.h>


#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const fs::path kBundled = fs::path(SAGOMARIO_DATA_DIR);

// Both streams are local, so what the command writes to them is dropped and doesn't mix with the
// benchmark report; the returned status gives DoNotOptimize a value to hold on to.
int Check(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    return RunCheckCommand(arguments, out, err);
}

// Ten questions on 4000 × 3000 JPEGs, the bundled quiz's other files beside them; made
// once, removed at the end.
class PhotoQuiz
{
public:
    PhotoQuiz() : m_base(fs::temp_directory_path() / "sagomario-check-bench")
    {
        // A run that was killed never reached the destructor. Its leftovers must go first, because
        // copy_file without options throws when the target exists.
        fs::remove_all(m_base);
        fs::create_directories(m_base / "Config");
        for (const char* name : {"intro.jpeg", "OK.JPG", "NO.JPG", "WAIT.JPG", "OK.wav", "NO.wav", "Istruzioni.txt"})
            fs::copy_file(kBundled / "Config" / name, m_base / "Config" / name);
        // Binary mode keeps the \r\n written below as it is on every platform. The stream is
        // local, so the catalogue is flushed and closed before any check can read it.
        std::ofstream catalogue(m_base / "Config" / "Config.txt", std::ios::binary);
        for (int k = 0; k < 10; ++k) {
            const std::string name = "foto" + std::to_string(k) + ".jpg";
            cv::imwrite((m_base / "Config" / name).string(), TexturedPicture(cv::Size(4000, 3000), unsigned(k + 1)),
                        {cv::IMWRITE_JPEG_QUALITY, 90});
            const std::string answer = "Foto " + std::to_string(k);
            // Five lines per question, the last repeating the first answer: k = 3 gives foto3.jpg,
            // Foto 3, Altro, Altro ancora, Foto 3.
            catalogue << name << "\r\n" << answer << "\r\nAltro\r\nAltro ancora\r\n" << answer << "\r\n";
        }
    }
    ~PhotoQuiz() { fs::remove_all(m_base); }

    std::string Base() const { return m_base.string(); }

private:
    fs::path m_base;
};

const PhotoQuiz& Photos()
{
    // Built on the first call, so a run filtered to the bundled quiz never makes the photos.
    static const PhotoQuiz quiz;
    return quiz;
}

std::string SheetPath()
{
    // Beside the photo quiz's folder, not inside it, so the checked folder holds only the quiz.
    return (fs::temp_directory_path() / "sagomario-check-bench.png").string();
}

void BM_CheckBundledQuizWithSheet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Check({kBundled.string(), "--sheet", SheetPath()}));
}
// Process CPU time also counts any threads the command starts; the iteration count is fixed at
// three.
BENCHMARK(BM_CheckBundledQuizWithSheet)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

void BM_CheckTenPhotosOf12Megapixels(benchmark::State& state)
{
    // Fetched before the loop, which keeps making the photos out of the measured time.
    const std::string base = Photos().Base();
    for (auto _ : state)
        benchmark::DoNotOptimize(Check({base}));
}
BENCHMARK(BM_CheckTenPhotosOf12Megapixels)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime()->UseRealTime();

void BM_CheckTenPhotosOf12MegapixelsWithSheet(benchmark::State& state)
{
    const std::string base = Photos().Base();
    for (auto _ : state)
        benchmark::DoNotOptimize(Check({base, "--sheet", SheetPath()}));
}
BENCHMARK(BM_CheckTenPhotosOf12MegapixelsWithSheet)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
