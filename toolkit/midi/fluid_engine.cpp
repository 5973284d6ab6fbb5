#include "fluid_engine.h"

#include <dlfcn.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "sound_font_file.h"
#include "sound_font_view.h"
#include "synthesizer.h"
#include "tune_check.h"
#include "tune_clock.h"
#include "tune_files.h"

namespace pantrino {

namespace {

constexpr double sampleRate = 44100;

// The lock is held for no longer than one chunk's rendering, whatever the output's buffer; a tune that
// would play more events in one chunk than it may is refused.
constexpr int renderChunk = renderChunkFrames;

// The chunks rendered after a reset by which FluidSynth has freed the voices the reset ended: the first
// ends them, and it frees them as the next begins.
constexpr std::uint64_t chunksEndingVoices = 2;

// How far behind the clock a tune is rendered unheard to catch up, rather than sought.
constexpr double catchUpSeconds = 4;

// How long the end waits for the sound thread to free FluidSynth, before the game goes without it.
constexpr auto endWait = std::chrono::milliseconds(50);

// The sound module, opened once and never closed: FluidSynth's OpenMP threads may outlive its synthesizer.
// The first place that holds one is taken; null and why not when it does not open.
std::unique_ptr<Synthesizer> makeSynthesizer(const std::vector<std::filesystem::path>& places, ToldOnce& tell,
                                             std::string& whyNot) {
    for (const auto& place : places) {
        if (std::error_code absent; !std::filesystem::exists(place, absent)) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) return whyNot = dlerror(), nullptr;
        const auto make = reinterpret_cast<MakeSynthesizer>(dlsym(module, makeSynthesizerSymbol));
        if (!make) return whyNot = place.string() + " has no " + makeSynthesizerSymbol, nullptr;
        return std::unique_ptr<Synthesizer>(make(tell, whyNot));
    }
    whyNot = std::string("no ") + soundModuleName + " beside the program";
    return nullptr;
}

// Wakes the output's thread from any thread without waiting: an eventfd's count, which the output reads.
class OutputWake {
  public:
    OutputWake() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~OutputWake() {
        if (fd_ >= 0) ::close(fd_);
    }
    OutputWake(const OutputWake&) = delete;
    OutputWake& operator=(const OutputWake&) = delete;

    int fd() const { return fd_; }
    void operator()() const {
        const std::uint64_t one = 1;
        if (fd_ >= 0 && ::write(fd_, &one, sizeof one) < 0) return; // a full count wakes it all the same
    }

  private:
    int fd_;
};

} // namespace

struct FluidEngine::Sound final : SoundSource {
    Sound(FluidEngineOptions o, ToldOnce& t)
        : options(std::move(o)), tell(t), tunes(options.tuneFolders, t) {}

    const FluidEngineOptions options;
    ToldOnce& tell;
    TuneFiles tunes; // the sound thread's own

    // What the GUI thread asks and reads without the lock, which the renderer may hold for a while.
    std::atomic<bool> mutedNow = false;
    std::atomic<bool> silentNow = false; // state is silent
    std::atomic<std::uint64_t> cutCount = 0;
    OutputWake wakeOutput;

    // Guards everything below; the audio output's thread takes it for each chunk of sound.
    std::mutex mutex;
    std::condition_variable changed;
    enum class State { idle, loading, ready, silent } state = State::idle;
    bool ending = false, ended = false;
    // Each play or stop is a request, served in turn on the sound thread: the channels reset, then the
    // tune asked for (if any) is read and starts once its instruments are in.
    std::optional<std::string> pending;
    std::uint64_t asked = 0, served = 0;
    // Chunks rendered: the voices a reset ends are freed by the next chunk's rendering.
    std::uint64_t rendered = 0, renderedAtReset = 0, renderedAtLoad = 0;
    // The parts of the SoundFont given up, out of every channel's reach, until no voice can hold them.
    struct Retired {
        int font;
        std::uint64_t freeAfter;
    };
    std::vector<Retired> retired;
    Synthesizer* synth = nullptr; // while ready
    // The tune the player plays, when it started and how far it has been rendered, less what the output
    // dropped unheard: it goes on by the clock while nothing renders.
    TuneBytes playingTune;
    std::chrono::steady_clock::time_point tuneStarted;
    std::uint64_t renderedFrames = 0;
    double droppedSeconds = 0;

    // The sound thread's own: the SoundFont, and the part of it loaded for the tune's instruments; the
    // next SoundFont to try, and what those tried said.
    std::unique_ptr<SoundFontFile> soundFont;
    int font = -1;
    InstrumentKeys loadedFor;
    std::size_t nextSoundFont = 0;
    std::string passedOver;

    void run();
    std::unique_ptr<SoundFontFile> openSoundFont();
    std::string noSoundFont() const;
    bool loadFor(const InstrumentKeys& instruments);
    void retireLoaded();
    void freeRetired(std::unique_lock<std::mutex>& lock);
    bool retiredFreeable() const;
    void serveTunes(std::unique_lock<std::mutex>& lock);
    void becomeSilent(const std::string& why);

    // The stream's, on its own thread.
    void render(int frames, float* left, float* right) override;
    int wakeFd() override { return wakeOutput.fd(); }
    bool muted() override { return mutedNow.load(); }
    std::uint64_t cuts() override { return cutCount.load(); }
    void dropped(double seconds) override {
        std::lock_guard lock(mutex);
        droppedSeconds += seconds;
    }
    void resume() override {
        std::lock_guard lock(mutex);
        resumeLocked();
    }
    void say(const std::string& line) override {
        std::lock_guard lock(mutex);
        if (!ending) tell.again(line);
    }

    // With the lock held:
    void resetLocked();
    void startLocked(const std::string& name, const TuneBytes& tune, const InstrumentKeys& instruments);
    void stopLocked();
    void askLocked(std::optional<std::string> name);
    void renderLocked(int frames, float* left, float* right);
    void resumeLocked();
    // What the output holds is dropped, so that the change is heard at once.
    void cut() {
        cutCount.fetch_add(1);
        wakeOutput();
    }
};

void FluidEngine::Sound::run() {
    std::string whyNot;
    std::unique_ptr<Synthesizer> made = makeSynthesizer(options.soundModules, tell, whyNot);
    if (!made) return becomeSilent("no music: FluidSynth could not be opened (" + whyNot + ")");
    soundFont = openSoundFont();
    if (!soundFont) return becomeSilent(noSoundFont());
    if (!options.offline && !made->openOutput(*this, whyNot))
        return becomeSilent("no music: no audio output opened (" + whyNot + ")");

    std::unique_lock lock(mutex);
    if (!ending) {
        synth = made.get();
        state = State::ready;
        changed.notify_all();
        serveTunes(lock);
    }
    if (synth) synth->stop();
    synth = nullptr;
    state = State::silent;
    silentNow = true;
    lock.unlock();
    made.reset(); // the output first, then the player, the synthesizer and its settings
    lock.lock();
    ended = true;
    changed.notify_all();
}

// Until the end: each tune asked for is read and starts once its instruments are in, loaded here with our
// lock let go, so that neither the game nor the audio output waits for the disk meanwhile.
void FluidEngine::Sound::serveTunes(std::unique_lock<std::mutex>& lock) {
    while (true) {
        changed.wait(lock, [this] { return ending || served != asked || retiredFreeable(); });
        if (ending) return;
        freeRetired(lock);
        if (served == asked) continue;
        const std::optional<std::string> name = pending;
        const std::uint64_t request = asked;
        resetLocked();
        lock.unlock();
        const TuneBytes tune = name ? tunes.find(*name) : nullptr;
        const auto instruments = tune ? instrumentsOf(*tune) : InstrumentKeys{};
        // A stop keeps what is loaded, as does a tune without notes: the same tune usually starts again at
        // once.
        const bool loaded = instruments.empty() || loadFor(instruments);
        lock.lock();
        if (!loaded) {
            state = State::silent;
            silentNow = true;
            pending.reset();
            changed.notify_all();
            return;
        }
        if (asked != request) continue; // another tune was asked for meanwhile, or none
        served = request;
        if (tune) startLocked(*name, tune, instruments);
        pending.reset();
        changed.notify_all();
    }
}

// The next SoundFont our reader takes, after those passed over; one line says which were passed over.
std::unique_ptr<SoundFontFile> FluidEngine::Sound::openSoundFont() {
    while (nextSoundFont < options.soundFonts.size()) {
        const auto& file = options.soundFonts[nextSoundFont++];
        std::string whyNot;
        if (auto font = SoundFontFile::open(file, whyNot)) {
            if (!passedOver.empty())
                tell("music: passed over the SoundFont " + passedOver + "; playing " + file.string());
            return font;
        }
        passedOver += (passedOver.empty() ? "" : ", ") + file.string() + " (" + whyNot + ")";
    }
    return nullptr;
}

std::string FluidEngine::Sound::noSoundFont() const {
    return "no music: no SoundFont could be loaded (tried " + (passedOver.empty() ? "none" : passedOver) +
           ")";
}

// Only the part of the SoundFont that the tune's notes can sound is loaded, in place of the last tune's:
// FluidSynth keeps the tables of every preset it loads, and with dynamic loading the samples of every zone
// of each preset selected. The channels were reset, so nothing plays the last part meanwhile. A SoundFont
// FluidSynth refuses is passed over for the next one; false when none is left.
bool FluidEngine::Sound::loadFor(const InstrumentKeys& instruments) {
    if (font >= 0 && instruments == loadedFor) return true;
    retireLoaded();
    while (soundFont) {
        std::string why;
        const SoundFontView view(*soundFont, subsetFor(soundFont->tables(), instruments));
        font = synth->load(view, why);
        if (font >= 0) {
            loadedFor = instruments;
            {
                std::lock_guard lock(mutex);
                renderedAtLoad = rendered;
            }
            if (!why.empty()) tell("music: FluidSynth: " + why);
            return true;
        }
        passedOver += (passedOver.empty() ? "" : ", ") + soundFont->path().string() +
                      " (FluidSynth: " + (why.empty() ? "refused" : why) + ")";
        soundFont = openSoundFont();
    }
    tell(noSoundFont());
    return false;
}

// The part loaded is given up. FluidSynth frees a SoundFont at once only when no voice holds its samples;
// otherwise it starts a thread to try again every 100 ms, whose stack stays mapped until the synthesizer
// goes. So it is freed only once no voice can hold it: when nothing was rendered while it was loaded, or
// once a chunk has been rendered after the reset that ended its voices. Meanwhile its banks are out of reach.
void FluidEngine::Sound::retireLoaded() {
    if (font < 0) return;
    synth->retire(font);
    std::unique_lock lock(mutex);
    retired.push_back({font, rendered == renderedAtLoad ? 0 : renderedAtReset + chunksEndingVoices});
    font = -1;
    freeRetired(lock);
}

bool FluidEngine::Sound::retiredFreeable() const {
    return std::any_of(retired.begin(), retired.end(),
                       [this](const Retired& r) { return rendered >= r.freeAfter; });
}

// With the lock held: frees what no voice can hold any more, with the lock let go meanwhile.
void FluidEngine::Sound::freeRetired(std::unique_lock<std::mutex>& lock) {
    std::vector<int> freeable;
    std::erase_if(retired, [this, &freeable](const Retired& r) {
        if (rendered < r.freeAfter) return false;
        freeable.push_back(r.font);
        return true;
    });
    if (freeable.empty()) return;
    lock.unlock();
    for (int part : freeable)
        synth->unload(part);
    lock.lock();
}

// In the audio output's thread: the lock is held for one chunk at a time, whatever the output's buffer.
void FluidEngine::Sound::render(int frames, float* left, float* right) {
    for (int done = 0; done < frames; done += renderChunk) {
        std::lock_guard lock(mutex);
        renderLocked(std::min(renderChunk, frames - done), left + done, right + done);
    }
}

void FluidEngine::Sound::becomeSilent(const std::string& why) {
    std::lock_guard lock(mutex);
    // Told while nobody has asked for the end, so never after the engine and whoever listens are gone.
    if (!ending) tell(why);
    state = State::silent;
    silentNow = true;
    pending.reset();
    ended = true;
    changed.notify_all();
}

void FluidEngine::Sound::resetLocked() {
    renderedAtReset = rendered;
    synth->reset(font);
}

void FluidEngine::Sound::startLocked(const std::string& name, const TuneBytes& tune,
                                     const InstrumentKeys& instruments) {
    if (std::string why; !synth->play(*tune, instruments, why)) {
        tell("music: FluidSynth cannot play " + name + " (" + why + ")");
        return;
    }
    playingTune = tune;
    tuneStarted = std::chrono::steady_clock::now();
    renderedFrames = 0;
    droppedSeconds = 0;
    cut();
}

// The tune stops at once; the sound thread resets the channels after it.
void FluidEngine::Sound::stopLocked() {
    // Nothing has sounded since the last cut: FluidSynth is left alone, it may be loading meanwhile.
    if (!synth || !synth->playing()) return;
    synth->stop(); // safe: the sound is rendered only under the lock
    playingTune.reset();
    cut();
}

// Nothing rendered while muted or without a server, so the player stood still: it goes where the clock says.
// A few seconds behind it is rendered there unheard, so that held notes sound on; further behind it seeks,
// and notes sound from their next start. A tune whose time is over would have ended meanwhile.
void FluidEngine::Sound::resumeLocked() {
    if (!synth || !synth->playing() || !playingTune) return;
    const double clock =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - tuneStarted).count();
    const double behind = clock - (static_cast<double>(renderedFrames) / sampleRate - droppedSeconds);
    droppedSeconds = 0;
    if (behind <= 0) return;
    float left[renderChunk], right[renderChunk];
    const auto unheard = [&](std::uint64_t frames) {
        for (std::uint64_t done = 0; done < frames; done += renderChunk)
            renderLocked(static_cast<int>(std::min<std::uint64_t>(renderChunk, frames - done)), left, right);
    };
    if (behind <= catchUpSeconds) return unheard(static_cast<std::uint64_t>(behind * sampleRate));
    // The player reads its file on its first rendering; until then it knows no length to go to.
    if (!synth->tuneRead()) unheard(64);
    const std::int64_t tick = tickAt(*playingTune, clock);
    if (tick < 0) return;
    if (tick > INT_MAX || !synth->seek(static_cast<int>(tick))) return stopLocked();
    renderedFrames = static_cast<std::uint64_t>(clock * sampleRate);
}

void FluidEngine::Sound::askLocked(std::optional<std::string> name) {
    if (state == State::silent) return;
    stopLocked();
    pending = std::move(name);
    ++asked;
    changed.notify_all();
}

void FluidEngine::Sound::renderLocked(int frames, float* left, float* right) {
    const auto bytes = sizeof(float) * static_cast<std::size_t>(frames);
    std::memset(left, 0, bytes);
    std::memset(right, 0, bytes);
    if (!synth) return;
    synth->render(frames, left, right);
    // The first chunk after a reset ends its voices: a part of the SoundFont given up can go.
    if (++rendered == renderedAtReset + chunksEndingVoices && !retired.empty()) changed.notify_all();
    if (synth->playing()) renderedFrames += static_cast<std::uint64_t>(frames);
    // Muted at the output, not by the synthesizer's gain: at gain 0 FluidSynth ends held notes as inaudible,
    // and they would stay lost when the sound comes back. The stream into PulseAudio is corked besides, and
    // renders nothing; FluidSynth's ALSA output renders on, silenced here.
    if (mutedNow.load(std::memory_order_relaxed)) {
        std::memset(left, 0, bytes);
        std::memset(right, 0, bytes);
    }
}

std::vector<std::filesystem::path> soundModulePlaces() {
    std::error_code failed;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", failed).parent_path();
    std::vector<std::filesystem::path> places{folder / PANTRINO_SOUND_MODULE_RELATIVE / soundModuleName,
                                              folder / soundModuleName};
#ifdef PANTRINO_BUILT_SOUND_MODULE
    places.emplace_back(
        PANTRINO_BUILT_SOUND_MODULE); // the tests' and benchmarks' programs, in the build tree
#endif
    return places;
}

FluidEngine::FluidEngine(FluidEngineOptions options, ToldOnce& tell)
    : sound_(std::make_shared<Sound>(std::move(options), tell)) {
    // FluidSynth's OpenMP threads, one per core, would spin against the GUI thread while the SoundFont
    // loads; one is plenty for music. Set before the library starts OpenMP, unless the player chose.
    setenv("OMP_NUM_THREADS", "1", 0);
}

FluidEngine::~FluidEngine() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(sound_->mutex);
    sound_->ending = true;
    sound_->changed.notify_all();
    const bool ended = sound_->changed.wait_for(lock, endWait, [this] { return sound_->ended; });
    lock.unlock();
    if (ended)
        thread_.join();
    else
        thread_.detach(); // it holds its own share of the sound, and the process is ending
}

void FluidEngine::start() {
    // With the lock held.
    if (sound_->state != Sound::State::idle) return;
    sound_->state = Sound::State::loading;
    thread_ = std::thread([sound = sound_] { sound->run(); });
}

bool FluidEngine::silent() const {
    return sound_->silentNow.load();
}

void FluidEngine::play(std::string name) {
    std::lock_guard lock(sound_->mutex);
    start();
    sound_->askLocked(std::move(name));
}

void FluidEngine::stop() {
    std::lock_guard lock(sound_->mutex);
    if (sound_->state != Sound::State::idle) sound_->askLocked(std::nullopt);
}

void FluidEngine::setMuted(bool muted) {
    sound_->mutedNow.store(muted);
    sound_->wakeOutput();
}

bool FluidEngine::muted() const {
    return sound_->mutedNow.load();
}

std::vector<float> FluidEngine::render(double seconds) {
    std::unique_lock lock(sound_->mutex);
    if (!sound_->options.offline) return {};
    start();
    sound_->changed.wait(lock, [this] {
        return sound_->state == Sound::State::silent ||
               (sound_->state == Sound::State::ready && sound_->served == sound_->asked);
    });
    if (sound_->state != Sound::State::ready) return {};
    const auto frames = static_cast<std::size_t>(seconds * sampleRate + 0.5);
    std::vector<float> stereo(frames * 2);
    float left[renderChunk], right[renderChunk];
    for (std::size_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<std::size_t>(renderChunk, frames - done));
        sound_->renderLocked(n, left, right);
        for (int i = 0; i < n; ++i) {
            stereo[2 * (done + static_cast<std::size_t>(i))] = left[i];
            stereo[2 * (done + static_cast<std::size_t>(i)) + 1] = right[i];
        }
        done += static_cast<std::size_t>(n);
    }
    return stereo;
}

} // namespace pantrino
