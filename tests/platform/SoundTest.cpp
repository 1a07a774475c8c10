// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mmsystem.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

// Checks PlaySound by what reaches the sound server, which pactl is asked to list. A test writes a
// small WAV file, starts it, and polls the server's streams until one with the expected property
// appears. Streams belong to the server and can outlast the test that started them, so the fixture
// waits for silence first. The last test needs a process without a sound server and therefore
// starts a helper program with an environment of its own.
extern char** environ;

namespace fs = std::filesystem;

namespace
{
using Properties = std::map<std::string, std::string>;

// The streams playing on the sound server, with their properties.
std::vector<Properties> SinkInputs()
{
    // Stays empty when nothing plays, and also when pactl gives no output.
    std::vector<Properties> inputs;
    FILE* pactl = popen("pactl list sink-inputs 2>/dev/null", "r");
    if (pactl == nullptr)
        return inputs;
    char line[4096];
    while (std::fgets(line, sizeof line, pactl) != nullptr) {
        const std::string text(line);
        if (text.rfind("Sink Input #", 0) == 0) {
            inputs.emplace_back();
            continue;
        }
        // A property line such as event.id = "bell", indented by two tabs, has its name at 2, the
        // match at 10 and the last quote at 18. The name is 10 - 2 = 8 characters long, and the
        // value starts at 14 with 18 - 10 - 4 = 4.
        const auto equals = text.find(" = \"");
        // Lines before the first stream have no entry to go into, and back() of an empty vector is
        // undefined.
        if (inputs.empty() || equals == std::string::npos)
            continue;
        const auto start = text.find_first_not_of(" \t");
        const auto end = text.rfind('"');
        inputs.back()[text.substr(start, equals - start)] = text.substr(equals + 4, end - equals - 4);
    }
    pclose(pactl);
    return inputs;
}

bool AnyInput(const std::function<bool(const Properties&)>& matches)
{
    // Asks the server anew at each call, so two calls in one condition see two slightly different
    // moments.
    for (const Properties& input : SinkInputs()) {
        if (matches(input))
            return true;
    }
    return false;
}

// Waits for the condition; the limit only stops a failing test.
bool Eventually(const std::function<bool()>& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::function<bool(const Properties&)> PlaysFile(const fs::path& path)
{
    // The path is captured by value, because the returned function outlives the reference.
    return [path](const Properties& input) {
        const auto found = input.find("media.filename");
        return found != input.end() && found->second == path.string();
    };
}

bool IsBell(const Properties& input)
{
    const auto found = input.find("event.id");
    return found != input.end() && found->second == "bell";
}

void Put16(std::ofstream& out, std::uint16_t value)
{
    // Low byte first, as WAV files want it whatever the machine's own order: 22050 is 0x5622 and
    // is written as 0x22, 0x56.
    out.put(char(value & 0xFF)).put(char(value >> 8));
}

void Put32(std::ofstream& out, std::uint32_t value)
{
    Put16(out, std::uint16_t(value & 0xFFFF));
    Put16(out, std::uint16_t(value >> 16));
}

// A quiet tone as 16-bit PCM mono.
void WriteTone(const fs::path& path, double seconds, std::uint32_t rate = 22050)
{
    const auto samples = std::uint32_t(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size of all that follows this field: 36 more bytes of header and two for each sample.
    // Four seconds at 22050 are 88200 samples, which makes 176436.
    Put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block has 16 bytes: PCM, one channel, the rate, the bytes per second, the bytes
    // per frame and the bits per sample.
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, samples * 2);
    // The sine is converted to int16_t first, because turning a negative floating-point value
    // straight into an unsigned type is undefined.
    for (std::uint32_t i = 0; i < samples; ++i)
        Put16(out, std::uint16_t(std::int16_t(2000 * std::sin(i * 2 * M_PI * 440 / rate))));
}

class PlaySoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_folder = fs::temp_directory_path() / ("sagomario-sound-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        // What an earlier test left playing must not be mistaken for this one's sound.
        ASSERT_TRUE(Eventually([] { return SinkInputs().empty(); }));
    }
    void TearDown() override { fs::remove_all(m_folder); }
    fs::path Path(const std::string& name) const { return m_folder / name; }

private:
    fs::path m_folder;
};
} // namespace

TEST_F(PlaySoundTest, StartsTheFileAndReturnsWhileItStillPlays)
{
    const fs::path tone = Path("tono.wav");
    // Four seconds are long enough for the polling to catch the stream, and short enough to end
    // within the ten seconds the next test waits for silence.
    WriteTone(tone, 4);
    EXPECT_TRUE(PlaySound(tone.c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    // Had the call waited for the end of the sound, its stream would be gone by now.
    EXPECT_TRUE(Eventually([&] { return AnyInput(PlaysFile(tone)); }));
    EXPECT_FALSE(AnyInput(IsBell));
}

TEST_F(PlaySoundTest, ANewSoundStopsTheOnePlaying)
{
    const fs::path first = Path("primo.wav");
    const fs::path second = Path("secondo.wav");
    WriteTone(first, 4);
    WriteTone(second, 4);
    PlaySound(first.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
    // The second sound starts only once the first is known to play. Otherwise the first one's
    // absence would prove nothing.
    ASSERT_TRUE(Eventually([&] { return AnyInput(PlaysFile(first)); }));
    PlaySound(second.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
    EXPECT_TRUE(Eventually([&] { return AnyInput(PlaysFile(second)) && !AnyInput(PlaysFile(first)); }));
}

TEST_F(PlaySoundTest, AFileThatCannotBePlayedGivesTheDefaultSound)
{
    struct Case
    {
        const char* name;
        std::function<fs::path(const fs::path&)> make;
    };
    // Each row fails in its own way: nothing to open, files without any sound in them, a folder,
    // and a FIFO, where a plain open for reading would wait for a writer that never comes.
    const Case cases[] = {
        {"missing", [](const fs::path& p) { return p; }},
        {"empty", [](const fs::path& p) { std::ofstream(p).flush(); return p; }},
        {"text", [](const fs::path& p) { std::ofstream(p) << "non sono un suono\r\n"; return p; }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); return p; }},
        {"FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); return p; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The bell of the row before must be over, or it would pass for this one's.
        ASSERT_TRUE(Eventually([] { return SinkInputs().empty(); }));
        const fs::path sound = test.make(Path(std::string(test.name) + ".wav"));
        PlaySound(sound.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
        EXPECT_TRUE(Eventually([] { return AnyInput(IsBell); }));
    }
}

TEST_F(PlaySoundTest, NoDefaultSoundWhenAskedForNone)
{
    PlaySound(Path("manca.wav").c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    const fs::path tone = Path("dopo.wav");
    WriteTone(tone, 1);
    // A later sound shows that the server had time to start a bell, had there been one.
    PlaySound(tone.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    ASSERT_TRUE(Eventually([&] { return AnyInput(PlaysFile(tone)); }));
    EXPECT_FALSE(AnyInput(IsBell));
}

TEST(PlaySound_WithoutSoundServer, ReturnsAndReportsNothing)
{
    const char* helper = std::getenv("SAGOMARIO_PLAY_ONCE");
    // Must stop the test here, since a std::string is made from this pointer further down.
    ASSERT_NE(helper, nullptr) << "the test script names the helper program";
    const fs::path folder = fs::temp_directory_path() / ("sagomario-nosound-" + std::to_string(getpid()));
    fs::create_directories(folder);
    WriteTone(folder / "tono.wav", 1);
    // This is the helper's whole environment; nothing is inherited. The server address names a
    // socket that does not exist, and the home and runtime folders lead to no other server or
    // settings.
    std::vector<std::string> environment = {"PULSE_SERVER=unix:" + (folder / "nessun-server").string(),
                                            "HOME=" + folder.string(), "XDG_RUNTIME_DIR=" + folder.string()};
    std::vector<char*> envp;
    // envp points into these strings, so the vector must not change until the last child is
    // started. The list has to end with a null pointer.
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // One file that could be played and one that is missing, so that the default sound is tried
    // without a server as well.
    for (const std::string& sound : {(folder / "tono.wav").string(), (folder / "manca.wav").string()}) {
        SCOPED_TRACE(sound);
        std::string program = helper;
        std::string argument = sound;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, helper, nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False if a signal ended the helper, and the exit status means something only when this
        // is true.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    fs::remove_all(folder);
}
