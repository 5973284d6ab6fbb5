#include <QApplication>
#include <QDir>

#include <iostream>

#include "game/game.h"
#include "savefile/save_file_path.h"
#include "toolkit/font_warmup.h"
#include "toolkit/graphical_desktop.h"
#include "toolkit/japanese_font_check.h"
#include "toolkit/language.h"
#include "toolkit/midi/fluid_engine.h"
#include "toolkit/random_source.h"
#include "toolkit/settings.h"
#include "toolkit/settings_file_path.h"
#include "toolkit/standard_descriptors.h"
#include "windows/game_identity.h"
#include "windows/picture.h"
#include "windows/title_window.h"

using namespace pantrino;

// Whether the player left the music off, as earlier versions of the game kept it too.
constexpr std::string_view mutedSetting = "music/muted";

int main(int argc, char* argv[]) {
    openMissingStandardDescriptors();
    // Fontconfig starts on a thread of its own and looks there for a Japanese font (its lack told later).
    bool japaneseFont = true;
    FontWarmup fonts([&japaneseFont] { japaneseFont = japaneseFontFound(nullptr); });
    DesktopStartGuard starting;
    QApplication app(argc, argv);
    starting.done();
    identifyGame();
    // Only the game's own end closes it: the shop stays hidden while the title is up.
    QApplication::setQuitOnLastWindowClosed(false);

    // The tunes and translations lie beside the installed or built program (the tunes in the current folder
    // too).
    const QDir exe(QCoreApplication::applicationDirPath());
    const QString data = exe.filePath(QStringLiteral(PANTRINO_DATA_RELATIVE));
    const QString built = exe.filePath(QStringLiteral("share/pantrino"));
    const auto language =
        useDesktopLanguage({data + QStringLiteral("/translations"), built + QStringLiteral("/translations")});
    if (!language->complete())
        std::cerr
            << "pantrino: no English translation found beside the program, so the game speaks Japanese\n";
    ToldOnce tell([](std::string_view line) { std::cerr << line << '\n'; });
    FluidEngine engine({.tuneFolders = {data.toStdString(), built.toStdString()}}, tell);
    MidiDevice commands(engine);
    Settings settings(settingsFilePath(), tell);
    // The music stays off if the player left it off.
    if (settings.flag(mutedSetting)) engine.setMuted(true);
    ClockSeededRandom random;
    MonotonicClock clock;
    GameServices services{
        .random = random,
        .commands = commands,
        .clock = clock,
        .settings = settings,
        .saveFile = saveFilePath(),
        .quit = [] { QCoreApplication::exit(0); },
        .toggleMute =
            [&engine, &settings] {
                engine.setMuted(!engine.muted());
                settings.setFlag(mutedSetting, engine.muted());
            },
        .muted = [&engine] { return engine.muted(); },
        .tell = [&tell](std::string_view line) { tell(std::string(line)); },
    };
    // The windows are made while fontconfig still reads: making them uses no font, painting them does. The
    // title's pictures are read meanwhile too, ready for its first paint.
    Game game(services);
    preparePictures(game.title());
    fonts.wait();
    if (!japaneseFont) std::cerr << noJapaneseFontLine() << '\n';
    const int status = QApplication::exec();
    // Ending the program closes the MIDI device.
    commands.send(closeCommand);
    return status;
}
