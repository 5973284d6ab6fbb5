/*
 * Lists the fonts whose languages include Japanese and reports whether there is at least one,
 * freeing every fontconfig object it made before returning.
 */
#include "japanese_font_check.h"

namespace pantrino {

bool japaneseFontFound(FcConfig* config) {
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* japanese = FcLangSetCreate();
    FcLangSetAdd(japanese, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, japanese);
    FcLangSetDestroy(japanese); // the pattern holds its own copy
    // Only the family is fetched for each match, as just the count matters; the null ends the
    // argument list.
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, family);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(family);
    FcPatternDestroy(pattern);
    return found;
}

std::string_view noJapaneseFontLine() {
    return "pantrino: no Japanese font found, so the game's texts will show as empty boxes; "
           "install the package fonts-ipafont-gothic";
}

} // namespace pantrino
