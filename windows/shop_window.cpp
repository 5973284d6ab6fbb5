#include "shop_window.h"

#include <functional>
#include <map>

#include <QCloseEvent>
#include <QLabel>

#include "board_value.h"
#include "day_end.h"
#include "frm_main.h"
#include "heirloom_story.h"
#include "keyboard.h"
#include "spoken_names.h"
#include "save_slot.h"
#include "stocking.h"
#include "title_orders.h"
#include "title_window.h"
#include "twips.h"
#include "upkeep_orders.h"

namespace pantrino {
namespace {

using Order = std::function<void(ShopState&, World&, GameServices&)>;

// Which order each control of the shop starts.
const std::map<std::string, Order, std::less<>>& orders() {
    static const std::map<std::string, Order, std::less<>> table{
        {"Command1", [](ShopState& s, World& w, GameServices&) { paintSign(s, w); }},
        {"Command2", [](ShopState& s, World& w, GameServices&) { cleanShop(s, w); }},
        {"Command3", [](ShopState& s, World& w, GameServices&) { exorcise(s, w); }},
        {"Command4", [](ShopState& s, World& w, GameServices&) { endDay(s, w); }},
        {"Command5", [](ShopState& s, World& w, GameServices& g) { saveGame(s, w, g.saveFile); }},
        {"Command6", [](ShopState& s, World& w, GameServices&) { stockUp(s, w); }},
        {"toks", [](ShopState& s, World& w, GameServices&) { specialStock(s, w); }},
        {"kahok", [](ShopState& s, World& w, GameServices&) { buyHeirloom(s, w); }},
        {"kahou", [](ShopState&, World& w, GameServices&) { clickSword(w); }},
        {"hako", [](ShopState& s, World& w, GameServices&) { clickOpinionBox(s, w); }},
    };
    return table;
}

// The shop's controls the rules show and hide.
constexpr Control shopControls[] = {Control::th,    Control::sh,   Control::bh,   Control::bp,
                                    Control::kahou, Control::syoh, Control::hako, Control::tsp,
                                    Control::sp,    Control::tp,   Control::kahok, Control::toks,
                                    Control::Command5};

} // namespace

ShopWindow::ShopWindow(GameServices& services) : services_(services) {
    setObjectName(QStringLiteral("F1"));
    const WindowLayout& layout = shopWindowLayout();
    controls_ = buildLayout(*this, layout, [this](std::string_view name) { click(name); });
    nameThePictures(*this);
    setFixedSize(twipsSize(layout.clientWidth, layout.clientHeight));

    // Every label named for a field shows that field and follows every write; those on the board fit it.
    makeStatusBoard([this](std::string_view name) { return control(name); });
    for (const auto& info : fieldTable) {
        auto* label = qobject_cast<QLabel*>(control(info.name));
        fieldLabels_[static_cast<std::size_t>(info.field)] = label;
        if (label) showFieldText(*label, QString::fromStdString(state_.text(info.field)));
    }
    state_.addListener([this](Field f, const std::string& text) {
        if (QLabel* label = fieldLabels_[static_cast<std::size_t>(f)])
            showFieldText(*label, QString::fromStdString(text));
    });

    registry_.add(Control::F1, this);
    for (Control c : shopControls) registry_.add(c, control(controlName(c)));
    world_ = std::make_unique<QtWorld>(services.makeDialogs(this), services.random, registry_);
    makeKeyboardReady(*this, {control("kahou"), control("hako")},
                      [this](QWidget& picture) { click(picture.objectName().toStdString()); });
    new MuteKey(this, [this] { services_.toggleMute(); });

    // The creation handler: the title window, then the status mirror's timer.
    title_ = std::make_unique<TitleWindow>(state_, services, registry_, [this] { endProgram(); });
    title_->show();
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setInterval(1);
    connect(&timer1_, &QTimer::timeout, this, &ShopWindow::tick);
    timer1_.start();
}

ShopWindow::~ShopWindow() = default;

QWidget* ShopWindow::control(std::string_view name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

void ShopWindow::tick() {
    if (!music_) {
        music_ = std::make_unique<FrmMain>(state_, services_.commands, services_.clock);
        registry_.add(Control::frmMain, music_.get());
    }
    const std::string status = music_->statusText().toStdString();
    if (status != state_.text(Field::ot)) state_.setText(Field::ot, status);
}

void ShopWindow::click(std::string_view name) {
    if (name == "Command7") {
        endProgram();
        return;
    }
    auto it = orders().find(name);
    if (it != orders().end()) it->second(state_, *world_, services_);
}

void ShopWindow::endProgram() {
    endGame(state_, *world_);
    timer1_.stop();
    services_.quit();
}

void ShopWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    endProgram();
}

} // namespace pantrino
