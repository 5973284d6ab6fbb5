#pragma once

// The story's lines as the player reads them in the boxes.

#include <string>
#include <vector>

namespace pantrino::testing {

using Texts = std::vector<std::string>;

inline const Texts forcedSale{
    "乱暴な商人：金がなくて困っているようだな",
    "乱暴な商人：このままでは店が続けられず困るだろう、困るだろ！困るよな！！",
    "乱暴な商人：その家宝を売れば何とかなるぞ、嫌だとはいわせねえ、いえねえだろ",
    "遠くで商人が家宝を五万Gで売っているようだ、なんとしても取り返すんだ",
};

} // namespace pantrino::testing
