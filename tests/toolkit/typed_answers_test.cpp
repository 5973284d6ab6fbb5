#include <gtest/gtest.h>

#include <QString>

#include <string>

#include "shop/stocking.h"
#include "tests/support/scripted_world.h"
#include "tests/support/test_app.h"
#include "toolkit/language.h"
#include "toolkit/shown_text.h"

namespace pantrino {
namespace {

const std::vector<QString> builtTranslations{
    QStringLiteral(PANTRINO_BINARY_DIR "/share/pantrino/translations")};
constexpr std::string_view specialPrompt = "何味の商品を仕入れますか？（費用１０００G）";

// What the shop says to a special stocking typed as the player typed it, while this flavour is in demand.
std::string specialStockingSays(const std::string& typed, int inDemand) {
    testing::ScriptedWorld world;
    ShopState state;
    state.set(Field::funds, 5000);
    state.set(Field::flavourInDemand, inDemand);
    world.answers.push_back(answerForRules(specialPrompt, QString::fromStdString(typed)));
    specialStock(state, world);
    for (const std::string& seen : world.seen)
        if (seen.rfind("message: ", 0) == 0) return seen.substr(9);
    return {};
}

struct Typed {
    std::string typed;
    int inDemand;
    std::string said; // the design's message the rule gives
};

const std::string soldOut = "人気が出て完売した";
const std::string unsold = "売れなかった";

// In English a flavour or trick may be typed by its English name, in any case, with or without "flavour".
TEST(TypedAnswers, InEnglishTheEnglishNamesCountAsTheDesignsAnswers) {
    testing::testApp();
    LanguageInUse english(Language::english, builtTranslations);
    ASSERT_TRUE(english.complete());
    const Typed cases[] = {
        {"coffee", 1, soldOut},
        {"Coffee Flavour", 1, soldOut},
        {"coffee-flavoured", 1, soldOut},
        {"flavourcoffee", 1, soldOut}, // typed after the "flavour" the box comes with
        {"herb", 2, soldOut},
        {"herbal flavor", 2, soldOut},
        {"REFRESHING", 3, soldOut},
        {"chilli", 4, soldOut},
        {"chili flavour", 4, soldOut},
        {"cheese", 5, soldOut},
        {"flavour cheese", 5, soldOut},
        {"coffee", 5, unsold}, // a flavour not in demand
        {"tea", 1, unsold},
        {"flavour", 1, unsold},
        {"sesame", 0, "珈琲味の間違えだと思います。"},
        {"Insanely good mackerel", 0, "異常なほど高く売れた。"},
        {"unforgettable mackerel flavour", 0, "異常なほど人気が出た。"},
        // The design's own answers still count.
        {"コーヒー味のやつ", 1, soldOut},
        {"桁外れにいい鯵味", 0, "異常なほど高く売れた。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(specialStockingSays(c.typed, c.inDemand), c.said) << c.typed;
}

// In Japanese only the design's answers count, as they always have.
TEST(TypedAnswers, InJapaneseOnlyTheDesignsAnswersCount) {
    testing::testApp();
    LanguageInUse japanese(Language::japanese, builtTranslations);
    const Typed cases[] = {
        {"coffee", 1, unsold},      {"cheese", 5, unsold},    {"Insanely good mackerel", 0, unsold},
        {"コーヒー味", 1, soldOut}, {"チーズ味", 5, soldOut},
    };
    for (const auto& c : cases)
        EXPECT_EQ(specialStockingSays(c.typed, c.inDemand), c.said) << c.typed;
}

} // namespace
} // namespace pantrino
