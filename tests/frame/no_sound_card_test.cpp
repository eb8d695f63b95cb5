// The windowed program where the sound output cannot be opened: it says once,
// in one line of its own, that it runs silent, and the sound library's own
// error lines stay off the terminal.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

struct SilentCase {
    const char* name;
    const char* environment;   // env(1)'s words for ALSA's output device
    bool machine_output;       // the machine's own output: it must be one that does not open
};

constexpr SilentCase silent_cases[] = {
    {"ThisMachinesOwnOutput", "-u AUDIODEV", true},
    {"ACardThatIsNotThere", "AUDIODEV=hw:31", false},
};

std::ostream& operator<<(std::ostream& out, const SilentCase& c)
{
    return out << c.name;
}

// ALSA as the game finds it, loaded into the test; null where there is none.
void* alsa_library()
{
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    return library;
}

void alsa_error_dropped(const char*, int, const char*, int, const char*, ...) {}

// Whether ALSA's default output opens here: a sound card, or a sound server behind ALSA.
bool alsa_default_output_opens()
{
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler handler);
    using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
    using PcmClose = int (*)(void* pcm);
    const auto set_handler = reinterpret_cast<SetErrorHandler>(dlsym(alsa_library(), "snd_lib_error_set_handler"));
    const auto open = reinterpret_cast<PcmOpen>(dlsym(alsa_library(), "snd_pcm_open"));
    const auto close = reinterpret_cast<PcmClose>(dlsym(alsa_library(), "snd_pcm_close"));
    if (!set_handler || !open || !close)
        return false;
    // The test's own look is kept quiet too.
    set_handler(alsa_error_dropped);
    void* pcm = nullptr;
    constexpr int playback = 0, nonblocking = 1;   // SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK
    if (open(&pcm, "default", playback, nonblocking) < 0)
        return false;
    close(pcm);
    return true;
}

// The windowed program in the test data folder, unseen, on SDL's ALSA driver
// with `environment`: ended once it has said its line (and a second more, for
// any line that comes later), or, when it says none, after 280 seconds, which
// leaves its start all the time ctest gives the test.
ProgramRun windowed_without_sound(const std::string& environment)
{
    const std::string err = testing::TempDir() + "no_sound_card_" + std::to_string(getpid()) + "_err";
    return program_run(std::string("cd ") + KORVANTH_TEST_DATA + " && (env " + environment +
                       " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ASAN_OPTIONS=detect_leaks=0 " + PROGRAM_RUN_GUARD +
                       KORVANTH_GAME_WINDOWED + " 2> " + err + " & game=$!; " +
                       "for i in $(seq 2800); do grep -q '^korvanth: ' " + err + " && break; sleep 0.1; done; " +
                       "sleep 1; kill $game; wait $game; status=$?; cat " + err + " >&2; rm -f " + err +
                       "; exit $status)");
}

class NoSoundCard : public testing::TestWithParam<SilentCase> {};

} // namespace

TEST_P(NoSoundCard, TheGameSaysOnceInOneLineThatItRunsSilent)
{
    const SilentCase& c = GetParam();
    if (!alsa_library())
        GTEST_SKIP() << "no ALSA library (libasound.so.2) here to try SDL's ALSA driver with";
    if (c.machine_output && alsa_default_output_opens())
        GTEST_SKIP() << "ALSA's default output opens on this machine (a sound card or a sound server)";

    const ProgramRun run = windowed_without_sound(c.environment);
    // SDL ends the game as a closed window does on the signal that stops it.
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> own, alsa;
    for (const std::string& line : run.err_lines()) {
        if (line.rfind("korvanth: ", 0) == 0)
            own.push_back(line);
        if (line.find("ALSA lib") != std::string::npos)
            alsa.push_back(line);
    }
    EXPECT_EQ(alsa, std::vector<std::string>{}) << "the sound library's own lines reach the terminal";
    ASSERT_EQ(own.size(), 1u) << run.err;
    const std::string& line = own[0];
    EXPECT_EQ(line.rfind("korvanth: no sound: SDL cannot open the sound output (", 0), 0u) << line;
    const std::string end = "); the game runs silent";
    ASSERT_GT(line.size(), end.size());
    EXPECT_EQ(line.substr(line.size() - end.size()), end) << line;
    // SDL's reason stands between the brackets.
    EXPECT_GT(line.find(end), line.find('(') + 1) << line;
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, NoSoundCard, testing::ValuesIn(silent_cases),
                         [](const testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });
