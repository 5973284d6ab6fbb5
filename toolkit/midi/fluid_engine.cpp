#include "fluid_engine.h"

#include <dlfcn.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

#include "midi_file.h"
#include "music_constants.h"
#include "sound_font_file.h"
#include "sound_font_view.h"
#include "synthesizer.h"
#include "tune_files.h"

namespace pantrino {

namespace {

// The lock is held for one chunk's rendering at a time, whatever the output's buffer or the catch-up.
constexpr int renderChunk = renderChunkFrames;
// A reset's voices end in the next block FluidSynth renders, and it frees them as the one after begins.
constexpr int fluidBlock = 64;
// How far behind the clock a tune is rendered unheard to catch up, rather than sought.
constexpr double catchUpSeconds = 4;
// How long the end waits for the sound thread to free FluidSynth before the game goes without it.
constexpr auto endWait = std::chrono::milliseconds(50);

// The CPU time of the calling thread: what rendering costs, whatever else the machine runs meanwhile.
std::chrono::nanoseconds threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The first sound module found, opened once and never closed: FluidSynth's OpenMP threads may outlive it.
std::unique_ptr<Synthesizer> makeSynthesizer(const std::vector<std::filesystem::path>& places, ToldOnce& tell,
                                             Voicing voicing, std::string& whyNot) {
    for (const auto& place : places) {
        if (std::error_code absent; !std::filesystem::exists(place, absent)) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!module) return whyNot = dlerror(), nullptr;
        const auto make = reinterpret_cast<MakeSynthesizer>(dlsym(module, makeSynthesizerSymbol));
        if (!make) return whyNot = place.string() + " has no " + makeSynthesizerSymbol, nullptr;
        return std::unique_ptr<Synthesizer>(make(tell, voicing, whyNot));
    }
    whyNot = std::string("no ") + soundModuleName + " beside the program";
    return nullptr;
}

} // namespace

struct FluidEngine::Sound final : SoundSource {
    Sound(FluidEngineOptions o, ToldOnce& t)
        : options(std::move(o)), tell(t), tunes(options.tuneFolders, t) {}
    ~Sound() {
        if (wakeOutputFd >= 0) ::close(wakeOutputFd);
    }

    const FluidEngineOptions options;
    ToldOnce& tell;
    TuneFiles tunes; // the sound thread's own

    // Asked and read by the GUI thread without the lock: the mute must not wait even for a chunk.
    std::atomic<bool> mutedNow = false, silentNow = false;
    std::atomic<std::uint64_t> cutCount = 0;
    const int wakeOutputFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

    // Guards everything below. The output's thread takes it for each chunk it renders (one of 256 frames,
    // whose events the tunes' check bounds) and the sound thread while it starts a tune, never while it
    // reads a file or loads a part; the game's calls go first: while one waits for it, the output waits
    // before its next chunk, so that a call waits at most one chunk's rendering.
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<int> callersWaiting = 0;
    int framesThisHold = 0; // rendered since the lock was last taken
    enum class State { idle, loading, ready, silent } state = State::idle;
    bool ending = false, ended = false;
    // Each play or stop is a request, served in turn on the sound thread.
    std::optional<std::string> pending;
    std::uint64_t asked = 0, served = 0;
    // When the tune pending was asked for, if that was before anything was opened, while muted: it starts
    // where the clock has taken it since.
    std::optional<std::chrono::steady_clock::time_point> askedWhileClosed;
    Synthesizer* synth = nullptr; // while ready
    // The tune playing, when it started and how far its player has rendered it: it goes on by the clock
    // while nothing renders.
    TuneBytes playingTune;
    std::string playingName;
    std::chrono::steady_clock::time_point tuneStarted;
    std::uint64_t renderedFrames = 0;
    // What rendering the tune took over the span of it rendered since the last look, in the rendering
    // thread's own time; and the tune found too slow for this machine, asked for again for the sound thread
    // to pass over.
    std::chrono::nanoseconds spanSpent{};
    int spanFrames = 0;
    std::optional<std::string> tooSlow;
    FluidEngine::Work work;

    // The sound thread's own: the SoundFont and the part of it loaded, the next SoundFont to try and what
    // those tried said.
    std::unique_ptr<SoundFontFile> soundFont;
    int font = -1;
    InstrumentKeys loadedFor;
    std::size_t nextSoundFont = 0;
    std::string passedOver;

    void run() {
        std::string whyNot, why;
        std::unique_ptr<Synthesizer> made =
            makeSynthesizer(options.soundModules, tell, options.voicing, whyNot);
        if (!made)
            why = "no music: FluidSynth could not be opened (" + whyNot + ")";
        else if (soundFont = openSoundFont(); !soundFont)
            why = noSoundFont();
        else if (!options.offline && !made->openOutput(*this, whyNot))
            why = "no music: no audio output opened (" + whyNot + ")";
        std::unique_lock lock(mutex);
        // Told only while nobody has asked for the end, so never after whoever listens is gone.
        if (!ending && !why.empty()) tell(why);
        if (!ending && why.empty() && !whyNot.empty())
            tell("music: no audio output yet (" + whyNot + "); the sound server is called again each second");
        if (!ending && why.empty()) {
            synth = made.get();
            state = State::ready;
            changed.notify_all();
            serveTunes(lock);
            synth->stop();
            synth = nullptr;
        }
        state = State::silent;
        silentNow = true;
        pending.reset();
        lock.unlock();
        made.reset(); // the output first, then the player, the synthesizer and its settings
        lock.lock();
        ended = true;
        changed.notify_all();
    }

    // Until the end or the last SoundFont refused: for each request the channels are reset, then the tune
    // asked for (if any) is read and starts once its instruments are loaded, with the lock let go meanwhile
    // so that neither the game nor the output waits for the disk.
    void serveTunes(std::unique_lock<std::mutex>& lock) {
        while (true) {
            changed.wait(lock, [this] { return ending || served != asked; });
            if (ending) return;
            // As a file refused: the next folder's copy plays instead.
            if (tooSlow)
                tunes.refuse(*std::exchange(tooSlow, std::nullopt), "cannot be rendered in real time here");
            const std::optional<std::string> name = pending;
            const std::uint64_t request = asked;
            const auto since = std::exchange(askedWhileClosed, std::nullopt);
            synth->reset(font);
            lock.unlock();
            const TuneBytes tune = name ? tunes.find(*name) : nullptr;
            const auto instruments = tune ? instrumentsOf(*tune) : InstrumentKeys{};
            // A stop keeps what is loaded, as does a tune without notes: the same tune usually starts again.
            const bool loaded = instruments.empty() || loadFor(instruments);
            lock.lock();
            takeTurn(lock);
            if (!loaded) return;
            if (asked != request) continue; // another tune was asked for meanwhile, or none
            if (tune) startLocked(lock, *name, tune, instruments, since);
            if (asked != request) continue;
            served = request;
            pending.reset();
            changed.notify_all();
        }
    }

    // The next SoundFont our reader takes; one line says which were passed over on the way.
    std::unique_ptr<SoundFontFile> openSoundFont() {
        while (nextSoundFont < options.soundFonts.size()) {
            const auto& file = options.soundFonts[nextSoundFont++];
            std::string whyNot;
            if (auto opened = SoundFontFile::open(file, whyNot)) {
                if (!passedOver.empty())
                    tell("music: passed over the SoundFont " + passedOver + "; playing " + file.string());
                return opened;
            }
            addTo(passedOver, file.string() + " (" + whyNot + ")");
        }
        return nullptr;
    }
    std::string noSoundFont() const {
        return "no music: no SoundFont could be loaded (tried " + (passedOver.empty() ? "none" : passedOver) +
               ")";
    }

    // Only the part of the SoundFont the tune's notes can sound is loaded, in place of the last tune's:
    // FluidSynth keeps the tables of every preset it loads and the samples of every zone of each preset
    // selected. A SoundFont FluidSynth refuses is passed over for the next; false when none is left.
    bool loadFor(const InstrumentKeys& instruments) {
        if (font >= 0 && instruments == loadedFor) return true;
        unloadPart();
        while (soundFont) {
            std::string why;
            font = synth->load(SoundFontView(*soundFont, subsetFor(soundFont->tables(), instruments)), why);
            if (font >= 0) {
                loadedFor = instruments;
                if (!why.empty()) tell("music: FluidSynth: " + why);
                return true;
            }
            addTo(passedOver,
                  soundFont->path().string() + " (FluidSynth: " + (why.empty() ? "refused" : why) + ")");
            soundFont = openSoundFont();
        }
        tell(noSoundFont());
        return false;
    }

    // FluidSynth frees a SoundFont at once only when no voice holds its samples, and otherwise starts a
    // thread that tries again every 100 ms, whose stack stays mapped until the synthesizer goes. The reset
    // ended every voice and nothing plays, so two blocks rendered unheard free them before the part goes.
    void unloadPart() {
        if (font < 0) return;
        std::unique_lock lock(mutex);
        takeTurn(lock);
        renderUnheard(lock, 2 * fluidBlock);
        lock.unlock();
        synth->unload(font);
        font = -1;
    }

    // The game's hold of the lock: it goes before the output's next chunk, which goes on once it is let go.
    class CallerLock {
      public:
        explicit CallerLock(Sound& sound) : sound_(sound) {
            ++sound.callersWaiting;
            lock_ = std::unique_lock(sound.mutex);
            --sound.callersWaiting;
        }
        ~CallerLock() {
            if (lock_.owns_lock()) lock_.unlock();
            sound_.changed.notify_all();
        }
        CallerLock(const CallerLock&) = delete;
        CallerLock& operator=(const CallerLock&) = delete;
        std::unique_lock<std::mutex>& held() { return lock_; }

      private:
        Sound& sound_;
        std::unique_lock<std::mutex> lock_;
    };
    // The lock just taken by the output or the sound thread, to render: a call of the game's waiting for it
    // goes first, and then a new hold begins.
    void takeTurn(std::unique_lock<std::mutex>& lock) {
        changed.wait(lock, [this] { return callersWaiting.load() == 0; });
        framesThisHold = 0;
    }

    // The output's, on its own thread: the lock is held for one chunk at a time. What the rendering took is
    // read once for all the chunks that are weighed: the thread's clock is a system call, which for each
    // chunk would cost a fiftieth of the rendering.
    void render(int frames, float* left, float* right) override {
        std::optional<std::chrono::nanoseconds> begun;
        int weighed = 0;
        for (int done = 0; done < frames; done += renderChunk) {
            const int chunk = std::min(renderChunk, frames - done);
            std::unique_lock lock(mutex);
            takeTurn(lock);
            // The player reads its whole file as its first block renders: that once is not the tune's pace.
            if (!synth || !playingTune || !synth->tuneRead())
                begun.reset(), weighed = 0;
            else if (!begun)
                begun = threadTime();
            renderLocked(chunk, left + done, right + done);
            if (begun) weighed += chunk;
        }
        std::unique_lock lock(mutex);
        if (begun && synth && playingTune) weigh(weighed, threadTime() - *begun);
    }
    int wakeFd() override { return wakeOutputFd; }
    bool muted() override { return mutedNow.load(); }
    std::uint64_t cuts() override { return cutCount.load(); }
    void resume() override {
        std::unique_lock lock(mutex);
        takeTurn(lock);
        resumeLocked(lock);
    }
    void say(const std::string& line) override {
        std::lock_guard lock(mutex);
        if (!ending) tell.again(line);
    }

    // The rest with the lock held.
    // A tune asked for before anything was opened starts where the clock has taken it since; the cut comes
    // after, so that what the output rendered from its start meanwhile is dropped with the rest.
    void startLocked(std::unique_lock<std::mutex>& lock, const std::string& name, const TuneBytes& tune,
                     const InstrumentKeys& instruments,
                     std::optional<std::chrono::steady_clock::time_point> askedWhileClosed) {
        if (std::string why; !synth->play(*tune, instruments, why))
            return tell("music: FluidSynth cannot play " + name + " (" + why + ")");
        playingTune = tune;
        playingName = name;
        tuneStarted = askedWhileClosed.value_or(options.clock());
        renderedFrames = 0;
        spanSpent = {};
        spanFrames = 0;
        if (askedWhileClosed) resumeLocked(lock);
        cut();
    }
    // The tune stops at once; the sound thread resets the channels after it. When nothing has sounded since
    // the last cut FluidSynth is left alone: it may be loading meanwhile.
    void stopLocked() {
        if (!synth || !synth->playing()) return;
        synth->stop();
        playingTune.reset();
        cut();
    }
    void askLocked(std::optional<std::string> name) {
        if (state == State::silent) return;
        stopLocked();
        pending = std::move(name);
        ++asked;
        changed.notify_all();
    }

    void renderLocked(int frames, float* left, float* right) {
        const auto bytes = sizeof(float) * static_cast<std::size_t>(frames);
        std::memset(left, 0, bytes);
        std::memset(right, 0, bytes);
        if (!synth) return;
        synth->render(frames, left, right);
        work.frames += static_cast<std::uint64_t>(frames);
        framesThisHold += frames;
        work.mostFramesAtOnce = std::max(work.mostFramesAtOnce, framesThisHold);
        if (synth->playing()) renderedFrames += static_cast<std::uint64_t>(frames);
        // Muted here, not by the synthesizer's gain: at gain 0 FluidSynth ends held notes as inaudible, and
        // they would stay lost when the sound comes back. The stream into PulseAudio is corked besides and
        // renders nothing; FluidSynth's ALSA output renders on, silenced here.
        if (mutedNow.load(std::memory_order_relaxed)) {
            std::memset(left, 0, bytes);
            std::memset(right, 0, bytes);
        }
    }
    // Over each 23 ms of the tune or each of the output's blocks, whichever is longer: rendering it took
    // longer than its share of that, so the tune stops and is asked for again, to be passed over.
    void weigh(int frames, std::chrono::nanoseconds spent) {
        spanSpent += spent;
        spanFrames += frames;
        if (spanFrames < busiestSpanFrames) return;
        const bool slow = std::chrono::duration<double>(spanSpent).count() >
                          options.mostRenderShare * spanFrames / sampleRate;
        spanSpent = {};
        spanFrames = 0;
        if (!slow) return;
        tooSlow = playingName;
        askLocked(playingName);
    }

    // Rendered and dropped, a chunk at a time with the lock let go between them for the game's calls; a
    // change of tune or a stop meanwhile ends it.
    void renderUnheard(std::unique_lock<std::mutex>& lock, std::uint64_t frames) {
        float left[renderChunk], right[renderChunk];
        const std::uint64_t cuts = cutCount.load();
        for (std::uint64_t done = 0; done < frames && synth && cutCount.load() == cuts; done += renderChunk) {
            renderLocked(static_cast<int>(std::min<std::uint64_t>(renderChunk, frames - done)), left, right);
            lock.unlock();
            lock.lock();
            takeTurn(lock);
        }
    }

    // Nothing was rendered while muted or without a server, so the player stood still, ahead of the clock by
    // what the server held and dropped: it goes where the clock says. A few seconds behind, it is rendered
    // there unheard so that held notes sound on; further behind, or ahead, it seeks, and notes sound from
    // their next start. A tune whose time is over ended meanwhile.
    void resumeLocked(std::unique_lock<std::mutex>& lock) {
        if (!synth || !synth->playing() || !playingTune) return;
        const double clock = std::chrono::duration<double>(options.clock() - tuneStarted).count();
        const double behind = clock - static_cast<double>(renderedFrames) / sampleRate;
        if (std::abs(behind) * sampleRate < fluidBlock) return;
        if (behind > 0 && behind <= catchUpSeconds)
            return renderUnheard(lock, static_cast<std::uint64_t>(behind * sampleRate));
        // The player reads its file on its first rendering; until then it knows no length to seek in.
        const std::uint64_t cuts = cutCount.load();
        if (!synth->tuneRead()) renderUnheard(lock, fluidBlock);
        // A long tune takes a while to read through: the lock is let go meanwhile. The seek is done as the
        // next block renders, unheard, so it goes where the clock is a block before now.
        const TuneBytes tune = playingTune;
        const double sought = std::max(0.0, clock - double{fluidBlock} / sampleRate);
        lock.unlock();
        const std::int64_t tick = tickAt(*tune, sought);
        const std::vector<HeldNote> held = tick < 0 ? std::vector<HeldNote>{} : notesHeldAt(*tune, tick);
        lock.lock();
        takeTurn(lock);
        if (!synth || cutCount.load() != cuts) return; // ended, or another tune meanwhile
        if (tick < 0) return;
        if (tick > INT_MAX || !synth->seek(static_cast<int>(tick))) return stopLocked();
        renderedFrames = static_cast<std::uint64_t>(sought * sampleRate);
        // The seek cuts every note: those the tune holds there are struck again once it is done.
        renderUnheard(lock, fluidBlock);
        if (synth && cutCount.load() == cuts) synth->strike(held);
    }

    void wakeOutput() const {
        const std::uint64_t one = 1;
        if (::write(wakeOutputFd, &one, sizeof one) < 0) return; // a full count wakes it all the same
    }
    // What the output holds is dropped, so that a change of tune or a stop is heard at once.
    void cut() {
        cutCount.fetch_add(1);
        wakeOutput();
    }
};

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
    Sound::CallerLock hold(*sound_);
    auto& lock = hold.held();
    sound_->ending = true;
    sound_->changed.notify_all();
    const bool ended = sound_->changed.wait_for(lock, endWait, [this] { return sound_->ended; });
    lock.unlock();
    if (ended)
        thread_.join();
    else
        thread_.detach(); // it holds its own share of the sound, and the process is ending
}

// With the lock held: the first tune starts the sound thread.
void FluidEngine::start() {
    if (sound_->state != Sound::State::idle) return;
    sound_->state = Sound::State::loading;
    thread_ = std::thread([sound = sound_] { sound->run(); });
}

bool FluidEngine::silent() const {
    return sound_->silentNow.load();
}

// Muted before anything of the music was opened, nothing is until the sound comes back: a game started with
// the music left off costs what a silent one does. The tune asked for waits, with the time it was asked.
void FluidEngine::play(std::string name) {
    Sound::CallerLock hold(*sound_);
    const bool waits = sound_->state == Sound::State::idle && sound_->mutedNow.load();
    if (!waits) start();
    sound_->askLocked(std::move(name));
    sound_->askedWhileClosed = waits ? std::optional(sound_->options.clock()) : std::nullopt;
}

void FluidEngine::stop() {
    Sound::CallerLock hold(*sound_);
    if (sound_->state != Sound::State::idle) return sound_->askLocked(std::nullopt);
    sound_->pending.reset();
    sound_->askedWhileClosed.reset();
}

void FluidEngine::setMuted(bool muted) {
    sound_->mutedNow.store(muted);
    sound_->wakeOutput();
    if (muted) return;
    Sound::CallerLock hold(*sound_);
    if (sound_->pending) start(); // the tune that waited
}

bool FluidEngine::opened() const {
    std::lock_guard lock(sound_->mutex);
    return sound_->state != Sound::State::idle;
}

bool FluidEngine::muted() const {
    return sound_->mutedNow.load();
}

std::vector<float> FluidEngine::render(double seconds) {
    std::unique_lock lock(sound_->mutex);
    if (!sound_->options.offline) return {};
    const auto frames = static_cast<std::size_t>(seconds * sampleRate + 0.5);
    if (sound_->state == Sound::State::idle && sound_->mutedNow.load()) return std::vector<float>(frames * 2);
    start();
    sound_->changed.wait(lock, [this] {
        return sound_->state == Sound::State::silent ||
               (sound_->state == Sound::State::ready && sound_->served == sound_->asked);
    });
    if (sound_->state != Sound::State::ready) return {};
    lock.unlock();
    std::vector<float> left(frames), right(frames), stereo(frames * 2);
    sound_->render(static_cast<int>(frames), left.data(), right.data());
    for (std::size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = left[i];
        stereo[2 * i + 1] = right[i];
    }
    return stereo;
}

SoundSource& FluidEngine::source() {
    return *sound_;
}

FluidEngine::Work FluidEngine::work() const {
    std::lock_guard lock(sound_->mutex);
    return sound_->work;
}

} // namespace pantrino
