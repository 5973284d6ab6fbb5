#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "enum_table.h"

namespace pantrino {

// What the player can click and what the rules show and hide: the windows' pictures and buttons, and the
// three windows. The table gives each its widget's object name, as the windows and screen readers know it.
enum class Control {
    // The shop window's pictures and buttons the rules show and hide.
    brokenSignboard,
    dirtMonster,
    spiritMonster,
    exorcismPicture,
    heirloomSword,
    stockedGoods,
    opinionBox,
    specialGoods,
    cleaningPicture,
    freshSignboard,
    buyHeirloomButton,
    specialStockButton,
    saveButton,
    // The shop window's other buttons.
    paintSignButton,
    cleanButton,
    exorciseButton,
    endDayButton,
    stockUpButton,
    quitButton,
    // The title window's buttons.
    continueButton,
    newGameButton,
    tricksButton,
    standardButton,
    easyButton,
    hardButton,
    // The windows.
    titleWindow,
    shopWindow,
    musicWindow,
};

struct ControlInfo {
    Control control;
    std::string_view name; // the widget's object name in its window
};

inline constexpr std::array<ControlInfo, 28> controlTable{{
    {Control::brokenSignboard, "th"},      {Control::dirtMonster, "sh"},
    {Control::spiritMonster, "bh"},        {Control::exorcismPicture, "bp"},
    {Control::heirloomSword, "kahou"},     {Control::stockedGoods, "syoh"},
    {Control::opinionBox, "hako"},         {Control::specialGoods, "tsp"},
    {Control::cleaningPicture, "sp"},      {Control::freshSignboard, "tp"},
    {Control::buyHeirloomButton, "kahok"}, {Control::specialStockButton, "toks"},
    {Control::saveButton, "Command5"},     {Control::paintSignButton, "Command1"},
    {Control::cleanButton, "Command2"},    {Control::exorciseButton, "Command3"},
    {Control::endDayButton, "Command4"},   {Control::stockUpButton, "Command6"},
    {Control::quitButton, "Command7"},     {Control::continueButton, "Command1"},
    {Control::newGameButton, "Command2"},  {Control::tricksButton, "Command4"},
    {Control::standardButton, "Command5"}, {Control::easyButton, "Command6"},
    {Control::hardButton, "Command7"},     {Control::titleWindow, "f0"},
    {Control::shopWindow, "F1"},           {Control::musicWindow, "frmMain"},
}};

inline constexpr std::size_t controlCount = controlTable.size();

static_assert(followsEnum(controlTable, &ControlInfo::control, Control::musicWindow));

constexpr std::string_view controlName(Control c) {
    return controlTable[static_cast<std::size_t>(c)].name;
}

} // namespace pantrino
