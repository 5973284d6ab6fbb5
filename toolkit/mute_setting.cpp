/*
 * Stores the mute choice through QSettings, with reader and writer opening the same settings and
 * key; with nothing stored, the music is not muted.
 */
#include "mute_setting.h"

#include <QSettings>

namespace pantrino {
namespace {

QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pantrino"),
                     QStringLiteral("pantrino"));
}

constexpr char mutedKey[] = "music/muted";

} // namespace

bool rememberedMute() {
    return settings().value(QLatin1String(mutedKey), false).toBool();
}

void rememberMute(bool muted) {
    QSettings kept = settings();
    kept.setValue(QLatin1String(mutedKey), muted);
    // Writes the change out now rather than at some later time.
    kept.sync();
}

} // namespace pantrino
