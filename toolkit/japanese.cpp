/*
 * Installs Qt's Japanese translation if it loads, then sets the 9-point game font either way.
 */
#include "japanese.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "fonts.h"

namespace pantrino {

void useJapanese(QApplication& app) {
    // Parented to app, since installTranslator takes no ownership.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QApplication::setFont(gameFont(9));
}

} // namespace pantrino
