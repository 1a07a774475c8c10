// The picture gate's check, run before every decode, on the crafted files that made the
// old check slow and on real photos, each read from a file as the game reads it.

#include "PictureGate.h"

#include "CraftedPictures.h"
#include "Fixtures.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace
{

const TempFolder& Folder()
{
    static const TempFolder folder;
    return folder;
}

void Check(benchmark::State& state, const std::string& name, const std::function<Bytes()>& make)
{
    const Bytes bytes = make();
    const std::string path = Folder().WriteBytes(name, bytes);
    PictureCheck check{};
    for (auto _ : state)
        benchmark::DoNotOptimize(check = CheckPictureFile(path));
    static const char* const kVerdicts[] = {"Readable", "NotAFile", "Unrecognised", "Damaged",
                                            "TooLarge"};
    state.SetLabel(std::string(kVerdicts[int(check.verdict)]) + ", " +
                   std::to_string(bytes.size() / 1024) + " KiB");
}

constexpr std::size_t kMB = 1024 * 1024;

void Register(const char* name, std::function<Bytes()> make)
{
    benchmark::RegisterBenchmark(name, [name, make](benchmark::State& state) {
        Check(state, name, make);
    })->Unit(benchmark::kMicrosecond);
}

int Setup()
{
    Register("jpeg_fill_1MB", [] { return JpegWithFill(kMB); });
    Register("jpeg_fill_20MB", [] { return JpegWithFill(20 * kMB); });
    Register("jpeg_fill_100MB", [] { return JpegWithFill(100 * kMB); });
    Register("jpeg_5M_empty_comments", [] { return JpegWithEmptyComments(5000000); });
    Register("jpeg_25M_empty_comments", [] { return JpegWithEmptyComments(25000000); });
    Register("jp2_boxes_1MB", [] { return Jp2WithBoxes(kMB); });
    Register("jp2_boxes_100MB", [] { return Jp2WithBoxes(100 * kMB); });
    Register("j2k_9999x9999_in_40x40_tiles", [] { return J2kDeclaring(9999, 9999, 40, 40); });
    Register("j2k_9999x9999_in_1x1_tiles", [] { return J2kDeclaring(9999, 9999, 1, 1); });
    Register("j2k_9999x9999_in_625x625_tiles", [] { return J2kDeclaring(9999, 9999, 625, 625); });
    Register("tiff_65535_entries", [] { return TiffWithEntries(65535); });
    Register("tiff_4096_entries", [] { return TiffWithEntries(4096); });
    Register("tiff_256_entries", [] { return TiffWithEntries(256); });
    Register("tiff_width_twice", [] { return TiffWidthTwice(12000, 1, 12000); });
    Register("tiff_huge_tiles", [] { return TiffWithHugeTiles(); });
    Register("png_9999x10000", [] { return PngDeclaring(9999, 10000); });
    Register("png_100MB_of_4KB_chunks", [] { return PngWithChunks(100 * kMB, 4096); });
    Register("png_100MB_of_empty_chunks", [] { return PngWithChunks(100 * kMB, 0); });
    Register("jpeg_12MP_photo", [] { return Encoded(".jpg", TexturedPicture({4000, 3000})); });
    Register("png_2MP_photo", [] { return Encoded(".png", TexturedPicture({1600, 1200})); });
    Register("tiff_2MP_photo", [] { return Encoded(".tiff", TexturedPicture({1600, 1200})); });
    Register("jp2_2MP_photo", [] { return Encoded(".jp2", TexturedPicture({1600, 1200})); });
    return 0;
}

const int kRegistered = Setup();

} // namespace

BENCHMARK_MAIN();
