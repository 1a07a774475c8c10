// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a picture file costs the game before its outline is on screen.
//
// --write-crafted=FOLDER writes them all there, to be put in a quiz for the authors' tools.
//
// --cost: every crafted file, and the camera photos that must still load, each read as
// the game reads it (ContourRenderer::LoadPicture, then Render(300)) in a process of its
// own, with the CPU time and the peak memory above what the process held before; beside
// them the same files through OpenCV's reader alone, as the game read them before the
// budget, and through the game's reader alone. --cost-after leaves out OpenCV's reader. Then the usual Google Benchmark timings: the gate's check on crafted headers, and
// a bundled picture decoded by the game's reader and by OpenCV's.

#include "ContourRenderer.h"
#include "PictureGate.h"
#include "PictureReader.h"

#include "CraftedPictures.h"
#include "Fixtures.h"
#include "PictureVariants.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Measures pictures in processes of their own. MeasureAll writes the crafted files to a shared
// temporary folder, then has RunChild start this same program again for each file and way; there
// MeasureOne does the reading and prints one line, which the parent puts in its table. The system
// keeps CPU time and peak memory for a process as a whole, so two measurements cannot share one.
// Without one of the program's own flags, main lets Setup register the timings and hands over to
// Google Benchmark.
constexpr std::size_t kMB = 1024 * 1024;

const char* VerdictName(PictureVerdict verdict)
{
    // The verdict's number is the index, so the names must stay in the order of PictureVerdict's
    // values, and a new value needs its name here or the lookup runs past the array.
    static const char* const kNames[] = {"Readable", "NotAFile", "Unrecognised",
                                         "Damaged",  "TooLarge", "Overstated"};
    return kNames[int(verdict)];
}

const TempFolder& Folder()
{
    // Made at the first call and shared from then on, so all the files of one run land in the same
    // folder.
    static const TempFolder folder("sagomario-bench");
    return folder;
}

// ---- The cost of one file, in a process of its own ----

struct CraftedFile
{
    const char* name;
    std::function<Bytes()> make;
};

// At one bit a pixel a row of 8000 takes 1000 bytes, so the picture is about 8 MB before
// compression; decoded to three bytes a pixel it takes 192 MB.
Bytes BilevelPng(int width, int height)
{
    Bytes png;
    cv::imencode(".png", cv::Mat(height, width, CV_8UC1, cv::Scalar(255)), png, {cv::IMWRITE_PNG_BILEVEL, 1});
    return png;
}

// A progressive grey JPEG whose frame header declares `declaredRows` rows, in a TIFF strip of
// `rows`: libtiff lets the last strip's data declare more than the strip holds.
Bytes TiffWithOverstatedJpegStrip(int width, int rows, int declaredRows)
{
    Bytes jpeg;
    cv::imencode(".jpg", cv::Mat(rows, width, CV_8UC1, cv::Scalar(128)), jpeg,
                 {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    // FF C2 marks a progressive frame header, which is why the encoding above must be progressive.
    // After the two marker bytes come two of length and one of precision, so the height lies at
    // offsets 5 and 6, high byte first: 65535 becomes FF FF.
    const std::size_t frame = FindBytes(jpeg, "\xFF\xC2", 2);
    jpeg[frame + 5] = static_cast<unsigned char>(declaredRows >> 8);
    jpeg[frame + 6] = static_cast<unsigned char>(declaredRows);
    return JpegTiff(std::uint32_t(width), std::uint32_t(rows), jpeg);
}

Bytes J2kWithDicm(bool colour)
{
    const cv::Mat picture = colour ? TexturedPicture({512, 512}) : GreyTexturedPicture({512, 512});
    return J2kWithComment(Codestream(Encoded(".jp2", picture)), 128, "DICM");
}

// The sizes are given as powers of two: 2 means blocks of 4 × 4, 1 means precincts of 2 × 2. The
// data is that of a 256 × 256 picture, while the header is made to declare 4000 × 4000.
Bytes J2kTilePartStyle(int log2Blocks, int log2Precincts)
{
    const Bytes photo = Codestream(Encoded(".jp2", TexturedPicture({256, 256})));
    return J2kWithTilePartSegment(PatchSiz(photo, 4000, 4000, 4000, 4000),
                                  CodingStyle(log2Blocks, log2Precincts));
}

// 4000 APP1 segments of 64 KB between the two first scans of a small progressive JPEG.
Bytes JpegWithApp1BetweenScans(int segments)
{
    Bytes jpeg;
    cv::imencode(".jpg", TexturedPicture({64, 64}), jpeg, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    const std::size_t first = FindBytes(jpeg, "\xFF\xDA", 2);
    const std::size_t second =
        first + 2 + FindBytes(Bytes(jpeg.begin() + long(first) + 2, jpeg.end()), "\xFF\xDA", 2);
    Bytes segment(0xFFFF + 2, 0);
    segment[0] = 0xFF;
    segment[1] = 0xE1;
    segment[2] = segment[3] = 0xFF;
    Bytes crowded(jpeg.begin(), jpeg.begin() + long(second));
    for (int i = 0; i < segments; ++i)
        crowded.insert(crowded.end(), segment.begin(), segment.end());
    crowded.insert(crowded.end(), jpeg.begin() + long(second), jpeg.end());
    return crowded;
}

// 1000 one-row JPEG strips of a 1000-pixel-wide TIFF, all pointing at the same megabyte:
// a JPEG whose 262000 empty comments come before its frame.
Bytes TiffOfJpegStripsOnComments()
{
    const Bytes jpeg = Encoded(".jpg", cv::Mat(1, 1000, CV_8UC1, cv::Scalar(128)));
    Bytes commented(jpeg.begin(), jpeg.begin() + 2);
    for (int i = 0; i < 262000; ++i)
        commented.insert(commented.end(), {0xFF, 0xFE, 0x00, 0x02});
    commented.insert(commented.end(), jpeg.begin() + 2, jpeg.end());
    return TiffOfStrips(1000, 1, 7, {commented}, 1000);
}

const std::vector<CraftedFile>& CraftedFiles()
{
    static const std::vector<CraftedFile> files = {
        {"jpeg_progressive_9999x9999_2000_scans", [] { return JpegWithScans(9999, 9999, 2000); }},
        {"jpeg_progressive_4000x3000_5000_scans", [] { return JpegWithScans(4000, 3000, 5000); }},
        {"jpeg_small_declaring_9999x9999", [] { return JpegDeclaring(9999, 9999); }},
        {"jpeg_small_declaring_8000x8000", [] { return JpegDeclaring(8000, 8000); }},
        {"png_499_ztxt_of_8MB_before_data", [] { return PngWithCompressedText(499, 8 * kMB, false); }},
        {"png_100_ztxt_of_8MB_after_data", [] { return PngWithCompressedText(100, 8 * kMB, true); }},
        {"png_bilevel_flat_8000x8000", [] { return BilevelPng(8000, 8000); }},
        {"j2k_small_9999x9999_one_tile", [] { return J2kDeclaring(9999, 9999, 9999, 9999); }},
        {"j2k_small_8000x8000_one_tile", [] { return J2kDeclaring(8000, 8000, 8000, 8000); }},
        {"bmp_rle_1KB_9999x9999", [] { return RunLengthBmp(9999, 9999, true); }},
        {"bmp_rle_1KB_8000x8000", [] { return RunLengthBmp(8000, 8000, true); }},
        {"bmp_rle_whole_8000x8000", [] { return RunLengthBmp(8000, 8000, false); }},
        {"tiff_deflate_one_strip_9999x9999", [] { return DeflateTiff(9999, 9999); }},
        {"tiff_deflate_one_strip_8000x8000", [] { return DeflateTiff(8000, 8000); }},
        {"tiff_flat_8000x8000_in_strips",
         [] { return Encoded(".tiff", cv::Mat(8000, 8000, CV_8UC3, cv::Scalar(9, 99, 199))); }},
        {"j2k_dicm_in_comment_grey", [] { return J2kWithDicm(false); }},
        {"j2k_dicm_in_comment_colour", [] { return J2kWithDicm(true); }},
        {"tiff_jpeg_strip_declaring_65535_rows", [] { return TiffWithOverstatedJpegStrip(4000, 8, 65535); }},
        {"j2k_4000x4000_tile_part_4x4_blocks", [] { return J2kTilePartStyle(2, 0); }},
        {"j2k_4000x4000_tile_part_2x2_precincts", [] { return J2kTilePartStyle(6, 1); }},
        {"jpeg_arithmetic_progressive_64MP_26_scans", [] { return JpegWithScans(9999, 6400, 26, true); }},
        {"j2k_grey_codestream_honest",
         [] {
             return Codestream(Encoded(".jp2", GreyTexturedPicture({2000, 1500})));
         }},
        {"png_flat_4000x3000",
         [] { return Encoded(".png", cv::Mat(3000, 4000, CV_8UC3, cv::Scalar(30, 140, 220))); }},
        {"jpeg_24MP_photo",
         [] {
             return Encoded(".jpg", TexturedPicture({6000, 4000}));
         }},
        {"jpeg_50MP_photo",
         [] {
             return Encoded(".jpg", TexturedPicture({8660, 5773}));
         }},
        {"jpeg_64x64_4000_app1_of_64KB_between_scans", [] { return JpegWithApp1BetweenScans(4000); }},
        {"tiff_1000_jpeg_strips_on_262000_comments", TiffOfJpegStripsOnComments},
        {"j2k_colour_8000x8000_one_tile",
         [] {
             const Bytes photo = Codestream(Encoded(".jp2", TexturedPicture({256, 256})));
             return J2kPadded(PatchSiz(photo, 8000, 8000, 8000, 8000), 130000);
         }},
        {"j2k_grey_8000x8000_subsampled", [] { return J2kSubsampled(8000, 8000); }},
        {"bmp_rle_8000x8000_first_row_running_past_it",
         [] {
             // The first row's last run, of 95, made one of 255: 160 pixels past the row.
             Bytes bmp = RunLengthBmp(8000, 8000, false);
             bmp[14 + 40 + 256 * 4 + 62] = 255;
             return bmp;
         }},
    };
    return files;
}

// A BMP header declaring 10000 × 10000 at 24 bits, on a sparse file of 400 MB.
std::string SparseBmp()
{
    const std::string path = Folder().Path("sparse_400MB_bmp");
    // 14 bytes of file header and 40 of picture header; the fields not set below stay zero.
    Bytes header(54, 0);
    // BMP numbers are little-endian: 10000, which is 0x2710, is stored as 10 27 00 00.
    const auto put = [&header](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    put(2, 400 * kMB);
    put(10, 54);
    put(14, 40);
    put(18, 10000);
    put(22, 10000);
    // Two 16-bit fields in one write: one plane in the low half, 24 bits a pixel in the high half.
    put(26, 1 | 24 << 16);
    Folder().WriteBytes("sparse_400MB_bmp", header);
    // Growing the file leaves a hole that reads as zeros. The header's promise is kept: 10000 rows
    // of 30000 bytes need 300,000,000, and the file has 419,430,400.
    if (::truncate(path.c_str(), off_t(400 * kMB)) != 0)
        std::perror("truncate");
    return path;
}

// Looks for the line that begins with the field, colon included, such as "VmRSS: 5120 kB"; stol
// skips the blanks and stops before the unit. A field that is not there gives 0.
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return 0;
}

// User and system time together, over all the threads of the process, so a reader that decodes on
// several threads pays for each of them.
double CpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The game before the budget: the whole file read, then OpenCV's reader.
cv::Mat OpenCvReads(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.empty() ? cv::Mat() : cv::imdecode(bytes, cv::IMREAD_COLOR);
}

void RenderAt300(const cv::Mat& picture)
{
    if (picture.empty())
        return;
    cv::Mat grey;
    cv::Mat mask;
    cv::Mat canvas = cv::Mat::zeros(picture.size(), CV_8UC3);
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    // 300 is the lower threshold and 900, three times that, the upper. Edge pixels are nonzero in
    // the mask, so the copy below moves only them onto the black canvas; the result is dropped, as
    // only the work counts.
    cv::Canny(grey, mask, 300, 900, 3, false);
    picture.copyTo(canvas, mask);
}

enum class Way
{
    Before, // OpenCV's reader alone, then the outline at 300
    Game, // ContourRenderer::LoadPicture, then Render(300)
    DecodeOnly, // the game's reader alone
};

// Prints "size|cpu|peak" for one file read one way.
int MeasureOne(const std::string& path, Way way)
{
    // No run of the old reader may take the machine down.
    const rlimit cpuLimit{120, 120};
    ::setrlimit(RLIMIT_CPU, &cpuLimit);
    // Writing 5 here resets VmHWM to the memory held now; without it the peak would include
    // whatever start-up had touched. The temporary stream closes at the end of the statement, so
    // the reset is done before the next line reads VmRSS.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long held = StatusKiB("VmRSS:");
    const double start = CpuSeconds();
    cv::Size size;
    if (way == Way::Before) {
        const cv::Mat picture = OpenCvReads(path);
        RenderAt300(picture);
        size = picture.size();
    } else if (way == Way::DecodeOnly) {
        size = ReadPicture(path).size();
    } else {
        ContourRenderer renderer;
        if (renderer.LoadPicture(path)) {
            renderer.Render(300);
            size = renderer.Picture()->size();
        }
    }
    const double cpu = CpuSeconds() - start;
    // VmHWM keeps the highest value reached, so it can be read after the pictures are freed. Both
    // figures are in KiB, and the division below rounds down to whole MB: 5000 KiB prints as 4.
    const long peak = StatusKiB("VmHWM:") - held;
    std::printf("%s|%.2f|%ld\n",
                size.empty() ? "nothing"
                             : (std::to_string(size.width) + "x" + std::to_string(size.height)).c_str(),
                cpu, peak / 1024);
    return 0;
}

std::string RunChild(const std::string& self, const std::string& path, const char* way)
{
    // The single quotes let the paths hold blanks; what the child writes to stderr is dropped, so
    // that it does not break up the table.
    const std::string command = "'" + self + "' --cost-one='" + path + "' " + way + " 2>/dev/null";
    FILE* child = ::popen(command.c_str(), "r");
    char line[256] = {};
    // A child stopped by its CPU limit or for lack of memory prints nothing, so no line counts as
    // killed; the text has the same three fields as a real one.
    if (child == nullptr || std::fgets(line, sizeof line, child) == nullptr)
        std::snprintf(line, sizeof line, "killed|-|-\n");
    // Waits for the child to end, so one measurement does not run beside the next.
    if (child != nullptr)
        ::pclose(child);
    std::string text(line);
    return text.substr(0, text.find('\n'));
}

int MeasureAll(const std::string& self, bool withBefore)
{
    std::vector<std::pair<std::string, std::string>> files; // name, path
    for (const CraftedFile& file : CraftedFiles()) {
        const Bytes bytes = file.make();
        files.emplace_back(std::string(file.name) + " (" + std::to_string(bytes.size() / 1024) + " KiB)",
                           Folder().WriteBytes(file.name, bytes));
    }
    files.emplace_back("sparse_400MB_bmp (400 MB, 0 on disk)", SparseBmp());
    std::printf(
        "| file | gate | before: result, CPU s, peak MB | after: result, CPU s, peak MB | after, decoding "
        "alone |\n|---|---|---|---|---|\n");
    for (const auto& [name, path] : files) {
        // The order in which the arguments are worked out is not fixed, which does no harm since
        // each child is a process of its own. The strings behind c_str() live until printf
        // returns.
        std::printf("| %s | %s | %s | %s | %s |\n", name.c_str(), VerdictName(CheckPictureFile(path).verdict),
                    withBefore ? RunChild(self, path, "--before").c_str() : "-",
                    RunChild(self, path, "--game").c_str(), RunChild(self, path, "--decode-only").c_str());
        // Shows each row as soon as it is measured, even when the output goes to a pipe.
        std::fflush(stdout);
    }
    return 0;
}

// Every crafted file into `folder`, for measuring the authors' tools on them.
int WriteCrafted(const std::string& folder)
{
    for (const CraftedFile& file : CraftedFiles()) {
        // The folder must exist, since a stream does not create it. A file that did not open fails
        // the check after the write, and the files before it stay.
        std::ofstream out(folder + "/" + file.name, std::ios::binary);
        const Bytes bytes = file.make();
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            return 1;
    }
    return 0;
}

// ---- Timings ----

void Check(benchmark::State& state, const std::string& name, const std::function<Bytes()>& make)
{
    // Made and written before the loop, so only the gate's check is timed. Google Benchmark may
    // call the whole function more than once while it looks for an iteration count, and the file
    // is then made again.
    const Bytes bytes = make();
    const std::string path = Folder().WriteBytes(name, bytes);
    PictureCheck check{};
    for (auto _ : state)
        benchmark::DoNotOptimize(check = CheckPictureFile(path));
    state.SetLabel(std::string(VerdictName(check.verdict)) + ", " + std::to_string(bytes.size() / 1024) +
                   " KiB");
}

// Registering only stores the function: the lambda runs later, from RunSpecifiedBenchmarks, so it
// keeps its own copy of make. It keeps name as a pointer, which must outlive the run, as a string
// literal does.
void Register(const char* name, std::function<Bytes()> make)
{
    benchmark::RegisterBenchmark(name, [name, make](benchmark::State& state) {
        Check(state, name, make);
    })->Unit(benchmark::kMicrosecond);
}

Bytes Bundled(const char* name)
{
    std::ifstream in(std::string(SAGOMARIO_DATA_DIR "/Config/") + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A bundled picture decoded by the game's reader (gate included) and by OpenCV's.
void RegisterDecode(const char* name)
{
    benchmark::RegisterBenchmark((std::string("decode_") + name + "_ours").c_str(),
                                 [name](benchmark::State& state) {
                                     const Bytes bytes = Bundled(name);
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(DecodePicture(bytes));
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("decode_") + name + "_opencv").c_str(),
                                 [name](benchmark::State& state) {
                                     const Bytes bytes = Bundled(name);
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(cv::imdecode(bytes, cv::IMREAD_COLOR));
                                 })
        ->Unit(benchmark::kMillisecond);
}

void Setup()
{
    Register("jpeg_fill_1MB", [] { return JpegWithFill(kMB); });
    Register("jpeg_fill_20MB", [] { return JpegWithFill(20 * kMB); });
    Register("jpeg_fill_100MB", [] { return JpegWithFill(100 * kMB); });
    Register("jpeg_5M_empty_comments", [] { return JpegWithEmptyComments(5000000); });
    Register("jpeg_25M_empty_comments", [] { return JpegWithEmptyComments(25000000); });
    Register("jp2_boxes_1MB", [] { return Jp2WithBoxes(kMB); });
    Register("jp2_boxes_100MB", [] { return Jp2WithBoxes(100 * kMB); });
    // Tiles are counted by rounding up: 9999 / 40 makes 250 a side, 62,500 in all. The next
    // picture has 99,980,001 tiles, and at 625 there are 16 a side, 256 in all.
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
    Register("png_499_ztxt_of_8MB", [] { return PngWithCompressedText(499, 8 * kMB, false); });
    Register("jpeg_12MP_photo", [] { return Encoded(".jpg", TexturedPicture({4000, 3000})); });
    Register("png_2MP_photo", [] { return Encoded(".png", TexturedPicture({1600, 1200})); });
    Register("tiff_2MP_photo", [] { return Encoded(".tiff", TexturedPicture({1600, 1200})); });
    Register("jp2_2MP_photo", [] { return Encoded(".jp2", TexturedPicture({1600, 1200})); });
    for (const char* name : {"astronauta.jpg", "razzo.jpg", "elefante.png", "mongolfiera.png"})
        RegisterDecode(name);
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own flags return from inside this loop, before Google Benchmark sees the
    // arguments; the first one found wins.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--cost" || argument == "--cost-after") {
            char self[4096] = {};
            // readlink adds no terminator, so the buffer starts as zeros and its last byte is held
            // back.
            if (::readlink("/proc/self/exe", self, sizeof self - 1) < 0)
                return 1;
            return MeasureAll(self, argument == "--cost");
        }
        if (argument.rfind("--write-crafted=", 0) == 0)
            return WriteCrafted(argument.substr(16));
        // Needs the way as the argument after it; without one the flag is passed over. Any way but
        // --before and --decode-only, --game included, reads as the game does.
        if (argument.rfind("--cost-one=", 0) == 0 && i + 1 < argc) {
            const std::string way = argv[i + 1];
            return MeasureOne(argument.substr(11), way == "--before"        ? Way::Before
                                                   : way == "--decode-only" ? Way::DecodeOnly
                                                                            : Way::Game);
        }
    }
    Setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
