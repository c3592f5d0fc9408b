// Fuzzes the way a sound file goes when a sound first plays it: the segment's chunk walk, the format and
// seek table checks, the compressed files' demuxing and decoding (Ogg Vorbis and Opus, MP3, FLAC; the
// seeds made by tools/make-compressed-sounds), decoding into a voice on the headless backend, the
// positional update and mixing.
// The file is served from memory; reported errors go to a log that is thrown away.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "audio/Audio.h"
#include "audio/Segment.h"
#include "audio/Sound.h"
#include "audio/SoundCard.h"
#include "audio/iSound.h"
#include "core/iContext.h"
#include "fuzz/InputFiles.h"
#include "platform/Files.h"
#include "platform/null/NullAudio.h"

using fuzzing::InputFiles;

namespace {

struct Harness {
    Harness() {
        // error.log in a scratch folder, a folder itself so that a million reports cost no disk (a log
        // is never written through a link, so one to /dev/null would not do).
        scratch = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (mkdtemp(scratch.data())) (void)mkdir((scratch + "/error.log").c_str(), 0700);
        platform::useFiles(&files);
        platform::useNullAudio();
        context = CreateContext();
        context->setVector(CAMERA_HEADING, {0, 0, 1});
        context->setVector(CAMERA_UP, {0, 1, 0});
        card = new SoundCard(context);
        card->setup(nullptr);
        audio = new Audio(context);
        audio->initialize(0);
    }
    ~Harness() { std::filesystem::remove_all(scratch); }
    std::string scratch;
    InputFiles files;
    iContext* context = nullptr;
    SoundCard* card = nullptr;
    Audio* audio = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    // Into the scratch folder for the reports, and back, so the fuzzer's own relative paths still hold.
    int home = open(".", O_RDONLY | O_DIRECTORY);
    if (home < 0 || chdir(harness.scratch.c_str()) != 0) std::abort();
    harness.files.data = data;
    harness.files.bytes = size;
    // The size picks the kind of sound: positional (0, 1) or global (2), looping or not, with a cone.
    int kind = static_cast<int>(size % 3);
    bool continuous = size / 3 % 2 != 0;
    iSound* sound = CreateSound(L"fuzzed.xwma", kind, continuous, false, size % 5 ? 90.0f : 360.0f);
    sound->translate(3, 0, 4);
    sound->play(1000);
    harness.audio->render(1000);
    // A long sound decodes on the segment's worker; waiting for it keeps each run the same.
    auto* segment = static_cast<Segment*>(static_cast<Sound*>(sound)->playing());
    while (segment->loading() && !segment->loadDone()) std::this_thread::yield();
    harness.audio->update(1000);
    platform::nullAudio().render(512);
    sound->Delete();
    if (fchdir(home) != 0) std::abort();
    ::close(home);
    return 0;
}
