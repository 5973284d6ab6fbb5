#pragma once

#include <vector>

#include <QAction>
#include <QList>
#include <QObject>
#include <QWidget>

#include "layout.h"
#include "layout_builder.h"
#include "toolkit/settings.h"

namespace pantrino {

// The zoom of the game's windows, one for all of them and remembered between runs: Ctrl++ (Ctrl+= and the
// keypad's + too), Ctrl+− and Ctrl+0, and the same under 表示 in the menu, in steps from 100 % to 400 %,
// never larger than the screen takes. A window the desktop maximises shows at the largest step that fits it,
// centred, and at the chosen zoom again once restored.
class GameZoom : public QObject {
  public:
    // How a window fills a size the desktop gives it beyond its zoom.
    enum class Fit {
        grows,      // the largest step that fits, centred: the shop
        revealsMore // the chosen zoom from the corner, showing what lies beyond: the title, and its 裏技
    };

    GameZoom(Settings& settings, QObject* parent);

    // Zooms the window built from the layout with the others, from now on; gives it the three keys.
    void attach(QWidget& window, const WindowLayout& layout, const WindowControls& controls, Fit fit);
    // The zoom chosen, in percent: each window shows it as far as its screen takes it.
    int percent() const { return chosen_; }
    // The zoom the window shows its layout at now.
    int shownPercent(const QWidget& window) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Zoomed {
        QWidget* window;
        const WindowLayout* layout;
        const WindowControls* controls;
        Fit fit;
        int shownPercent = 100;
        QPoint shownOrigin;
        bool curtained;
    };

    // The chosen zoom <- a step from what the window shows (Ctrl++, Ctrl+−).
    void zoomFrom(const QWidget& window, int step);
    // The chosen zoom <- percent, within the steps; each window takes it, restored if maximised.
    void choose(int percent);
    // The zoom of the window when it is not maximised: the chosen one, as far as its screen takes it.
    int normalPercent(const Zoomed& zoomed) const;
    // The window's size for the chosen zoom, kept on its screen.
    void resizeToChoice(Zoomed& zoomed);
    // Shows the layout at the zoom the window's state and size call for.
    void fill(Zoomed& zoomed);

    Settings& settings_;
    int chosen_;
    std::vector<Zoomed> windows_;
};

// The window's three zoom actions, for its menu: 拡大, 縮小 and 元の大きさ; none before it is attached.
QList<QAction*> zoomActions(const QWidget& window);

} // namespace pantrino
