#pragma once

class QApplication;

namespace pantrino {

// Japanese for Qt's own texts (はい, いいえ, キャンセル) whatever the user's locale, and the game's font.
void useJapanese(QApplication& app);

} // namespace pantrino
