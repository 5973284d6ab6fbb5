/*
 * Tries japaneseFontFound on fontconfig set-ups holding no font, one without Japanese and one with
 * it. installedFont picks a suitable file from the machine's fonts, and FontFolder copies it into
 * a temporary folder and builds a configuration listing that folder alone. A machine lacking
 * either kind of font fails that case.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "toolkit/japanese_font_check.h"

namespace pantrino {
namespace {

namespace fs = std::filesystem;

// The file of some installed font that covers Japanese, or that does not.
std::optional<fs::path> installedFont(bool japanese) {
    FcPattern* any = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_LANG, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, any, wanted);
    std::optional<fs::path> found;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        FcLangSet* langs = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &langs) != FcResultMatch)
            continue;
        const bool hasJapanese =
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
        // The path copies the string, which belongs to the font set destroyed below.
        if (hasJapanese == japanese) found = fs::path(reinterpret_cast<const char*>(file));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(any);
    return found;
}

// A fontconfig set-up of its own that knows only the fonts in one folder.
class FontFolder {
  public:
    FontFolder() {
        // mkdtemp writes the unique name over the X's, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "pantrino-fonts-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        fs::create_directory(root_ / "fonts");
    }
    ~FontFolder() {
        if (config_) FcConfigDestroy(config_);
        // With an error code, a failed removal is reported there and not thrown out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    FontFolder(const FontFolder&) = delete;
    FontFolder& operator=(const FontFolder&) = delete;

    void add(const fs::path& font) { fs::copy_file(font, root_ / "fonts" / font.filename()); }

    // Call this after add: the folder is scanned here, and a font copied in later is not in the
    // built list.
    FcConfig* config() {
        const fs::path conf = root_ / "fonts.conf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is parsed.
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (root_ / "fonts").string()
                            << "</dir><cachedir>" << (root_ / "cache").string()
                            << "</cachedir></fontconfig>\n";
        // Stored before loading, so the destructor frees it if the load throws.
        config_ = FcConfigCreate();
        if (!FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue) ||
            !FcConfigBuildFonts(config_))
            throw std::runtime_error("cannot load " + conf.string());
        return config_;
    }

  private:
    fs::path root_;
    FcConfig* config_ = nullptr;
};

TEST(JapaneseFontCheck, FindsAFontOnlyWhenOneCoversJapanese) {
    struct Case {
        const char* what;
        std::optional<bool> font; // a Japanese one, another, or none
        bool found;
    };
    const Case cases[] = {
        {"no font at all", std::nullopt, false},
        {"a font without Japanese", false, false},
        {"a Japanese font", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FontFolder folder;
        // This asks whether a value is present: false still enters, and fetches a font without
        // Japanese.
        if (c.font) {
            const auto font = installedFont(*c.font);
            if (!font) {
                // A non-fatal failure, so the remaining cases still run.
                ADD_FAILURE() << "no such font installed to try";
                continue;
            }
            folder.add(*font);
        }
        EXPECT_EQ(japaneseFontFound(folder.config()), c.found);
    }
}

} // namespace
} // namespace pantrino
