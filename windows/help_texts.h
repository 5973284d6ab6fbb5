#pragma once

#include <array>
#include <string_view>

#include <QtGlobal>

namespace pantrino {

// A box of the help menu: its title, and its text as lines (an empty line between paragraphs), each marked in
// the context "Help" and translated where it is shown.
struct HelpBox {
    std::string_view title;
    std::string_view text;
};

// 遊び方: how to play, in the player's words.
const HelpBox& howToPlay();

// The captions of the help menu, in its order.
struct MenuCaptions {
    std::string_view howToPlay, music, about;
};
inline constexpr MenuCaptions menuCaptions{QT_TRANSLATE_NOOP("Help", "遊び方"),
                                           QT_TRANSLATE_NOOP("Help", "音楽"),
                                           QT_TRANSLATE_NOOP("Help", "バージョン情報")};

// バージョン情報: its title and the lines about the game; %1 is the version, %2 the save's name, %3 where it
// lives as a terminal takes it.
inline constexpr HelpBox aboutBox{
    QT_TRANSLATE_NOOP("Help", "バージョン情報"),
    QT_TRANSLATE_NOOP("Help", "Pantrino %1\n"
                              "交易路の食料品店を営むゲーム\n"
                              "\n"
                              "ライセンス：MIT License\n"
                              "Copyright (c) 2026 The Pantrino developers\n"
                              "\n"
                              "保存ファイル：%2（全角文字の名前）\n"
                              "場所：%3"),
};

} // namespace pantrino
