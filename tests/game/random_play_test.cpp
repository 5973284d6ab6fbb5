// A long run of random play: random controls of whichever window is up, random answers to the boxes,
// random texts in the input boxes. After every event each field the rules keep must still read as a finite
// number, and at the end the game must still answer. The seed is printed; PANTRINO_RANDOM_SEED plays a run
// again.

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>

#include "game_test.h"
#include "shop/number_text.h"

namespace pantrino::testing {
namespace {

constexpr std::uint64_t defaultSeed = 20240607;
constexpr int events = 4000;

// What a player might type into an input box: counts, odd numbers, full-width digits, flavours, the trick
// names, nonsense, nothing.
const std::vector<std::string> answers{
    "",
    "0",
    "1",
    "5",
    "100",
    "250",
    "900",
    "2000",
    "-100",
    "12.5",
    "1e3",
    "inf",
    "nan",
    " 42 ",
    "abc",
    "１００",
    "－５",
    "５００",
    "味",
    "コーヒー味",
    "珈琲味",
    "薬草味",
    "やくそう味の",
    "さわやかな味",
    "唐辛子味",
    "チーズ味",
    "胡麻味",
    "桁外れにいい鯵味",
    "桁外れに印象に残る鯵味",
    "ｋｕｒ",
    "🍙",
    std::string(40, '9'),
};
const std::vector<Qt::Key> messageKeys{Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter, Qt::Key_Space};
const std::vector<std::string> titleButtons{"Command2", "Command1", "Command5",
                                            "Command6", "Command7", "Command4"};
const std::vector<std::string> shopControls{"Command1", "Command2", "Command3", "Command4", "Command5",
                                            "Command6", "toks",     "kahok",    "kahou",    "hako"};
// Every field a rule reads or writes; ot mirrors the music's status line and kuk is never used.
const Field numberFields[] = {
    Field::day,         Field::funds,          Field::stock,       Field::goodsSold, Field::cleanliness,
    Field::spiritFree,  Field::signboardPaint, Field::popularity,  Field::heirloom,  Field::flavourInDemand,
    Field::tuneRequest, Field::latestDraw,     Field::hintCycleDay};

std::uint64_t seedToUse() {
    const char* given = std::getenv("PANTRINO_RANDOM_SEED");
    return given && *given ? std::strtoull(given, nullptr, 10) : defaultSeed;
}

class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}

    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    Reply answer(const Box& box) {
        switch (box.kind) {
        case Box::Kind::message:
            return chance(0.25) ? Reply::ok() : Reply::keys(pick(messageKeys));
        case Box::Kind::question:
            if (chance(0.5)) return chance(0.5) ? Reply::ok() : Reply::no();
            return Reply::keys(chance(0.5) ? Qt::Key_Return : Qt::Key_Escape);
        case Box::Kind::input: {
            const std::string& text = pick(answers);
            log("  input box: \"" + text + "\"");
            if (chance(0.5)) return Reply::type(text, !chance(0.25));
            return Reply::keys(chance(0.75) ? Qt::Key_Return : Qt::Key_Escape, text);
        }
        }
        return Reply::ok();
    }

    void log(std::string line) {
        recent_.push_back(std::move(line));
        if (recent_.size() > 40) recent_.pop_front();
    }
    std::string recent() const {
        std::string all;
        for (const auto& line : recent_)
            all += line + "\n";
        return all;
    }

  private:
    std::mt19937_64 rng_;
    std::deque<std::string> recent_;
};

std::string notFinite(const ShopState& state) {
    std::string bad;
    for (Field f : numberFields)
        if (!readNumber(state.text(f))) bad += std::string(fieldName(f)) + "=\"" + state.text(f) + "\" ";
    return bad;
}

using RandomPlay = GameTest;

TEST_F(RandomPlay, EveryFieldStaysANumberAndTheGameStillAnswers) {
    const std::uint64_t seed = seedToUse();
    std::printf("random play: seed %llu (PANTRINO_RANDOM_SEED=%llu plays this run again)\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    RecordProperty("seed", std::to_string(seed));
    RandomPlayer player(seed);
    auto game = startGame(seed);
    const auto answer = [&](const Box& box) { return player.answer(box); };
    int boxes = 0;

    for (int event = 0; event < events; ++event) {
        std::vector<Box> seen;
        if (game->title().isVisible()) {
            const std::string& name = player.pick(titleButtons);
            QWidget* button = game->onTitle(name);
            if (!BoxPlayer::whyNotClickable(button).empty()) {
                player.log("  the title window enlarged, to reach 裏技");
                game->title().resize(312, button->geometry().bottom() + 8);
            }
            player.log("event " + std::to_string(event) + ": title " + name);
            seen = game->player().press(button, answer);
        } else if (player.chance(0.8)) {
            // Where the control is, whether or not it is shown: the click lands on what the player sees
            // there.
            const std::string& name = player.pick(shopControls);
            QWidget* control = game->onShop(name);
            player.log("event " + std::to_string(event) + ": shop " + name);
            seen = game->player().clickAt(&game->shop(), control->geometry().center(), answer);
        } else {
            const QRect end = game->onShop("Command7")->geometry().adjusted(-4, -4, 4, 4);
            QPoint at;
            do
                at = QPoint(player.below(game->shop().width()), player.below(game->shop().height()));
            while (end.contains(at));
            player.log("event " + std::to_string(event) + ": shop click at " + std::to_string(at.x()) + "," +
                       std::to_string(at.y()));
            seen = game->player().clickAt(&game->shop(), at, answer);
        }
        boxes += static_cast<int>(seen.size());
        for (const Box& box : seen)
            player.log("  box: " + box.text);
        ASSERT_EQ(game->quits(), 0) << "the program ended by itself; seed " << seed << "\n"
                                    << player.recent();
        ASSERT_EQ(notFinite(game->state()), "") << "after event " << event << ", seed " << seed << "\n"
                                                << player.recent();
    }
    std::printf("random play: %d events, %d boxes, day %s, funds %s G\n", events, boxes,
                game->state().text(Field::day).c_str(), game->state().text(Field::funds).c_str());

    // The game still answers: the shop opens if it is not up, two exorcisms in a row are refused the second
    // time, and the music window still ticks.
    if (game->title().isVisible()) game->pressOnTitle("Command2");
    ASSERT_TRUE(game->shop().isVisible());
    EXPECT_EQ(layoutProblems(*game), "") << "the shop still shows its wall, boards and brackets";
    game->pressOnShop("Command3");
    const auto second = said(game->pressOnShop("Command3"));
    EXPECT_TRUE(second == std::vector<std::string>{"悪霊の気配が全くしない"} ||
                second == std::vector<std::string>{"十分な資金がありません（５００G）"})
        << "a second 悪霊退治 is refused; seed " << seed;
    const std::string status = game->state().text(Field::statusMirror);
    EXPECT_TRUE(waitFor([&] {
        return game->state().text(Field::statusMirror) != status || game->music()->music().playing == 0;
    })) << "the music window's status line goes on";
    EXPECT_EQ(said(game->pressOnShop("Command7")), std::vector<std::string>{});
    EXPECT_EQ(game->quits(), 1);
}

} // namespace
} // namespace pantrino::testing
