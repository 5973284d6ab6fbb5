#pragma once

#include <array>
#include <string_view>

namespace pantrino {

struct Flavour {
    int code;                                // the flavour in demand while this flavour is in demand
    std::array<std::string_view, 4> answers; // accepted answers; empty entries unused
};

// What a special stocking accepts for each flavour, compared character for character.
inline constexpr std::array<Flavour, 5> flavours{{
    {1, {"コーヒー味", "珈琲味", "コーヒー味のやつ", ""}},
    {2, {"薬草味", "薬草味の", "やくそう味", "やくそう味の"}},
    {3, {"さわやか味", "さわやかな味", "", ""}},
    {4, {"唐辛子味", "トウガラシ味", "とうがらし味", ""}},
    {5, {"チーズ味", "", "", ""}},
}};

// The flavour code an answer names, or 0.
constexpr int flavourNamed(std::string_view answer) {
    if (answer.empty()) return 0;
    for (const auto& f : flavours)
        for (auto a : f.answers)
            if (a == answer) return f.code;
    return 0;
}

} // namespace pantrino
