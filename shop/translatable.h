#pragma once

// Marks a text the player is shown, for Qt's lupdate to collect under its context: the rules keep the
// design's Japanese, and the windows translate it where they show it. The same mark as Qt's own, without Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
