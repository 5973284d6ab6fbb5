#include "game_menu.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include <string>

#include "help_texts.h"
#include "toolkit/box_title.h"
#include "toolkit/fonts.h"
#include "window_zoom.h"

namespace pantrino {
namespace {

// A text of the help menu in the player's language.
QString q(std::string_view s) {
    return QCoreApplication::translate("Help", std::string(s).c_str());
}

constexpr char menuName[] = "gameMenu";

// Where a menu opened by the keyboard shows: below the control that has the focus, or at the window's corner.
QPoint keyboardMenuPlace(QWidget& window) {
    QWidget* focus = window.focusWidget();
    if (focus && focus->window() == &window && focus->isVisible())
        return focus->mapToGlobal(QPoint(0, focus->height()));
    return window.mapToGlobal(QPoint(0, 0));
}

} // namespace

QString terminalQuoted(const QString& path) {
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

GameMenu::GameMenu(QObject* parent, std::filesystem::path saveFile, bool muted,
                   std::function<void()> toggleMute)
    : QObject(parent), saveFile_(std::move(saveFile)), toggleMute_(std::move(toggleMute)),
      music_(new QAction(q(menuCaptions.music), this)) {
    music_->setCheckable(true);
    music_->setChecked(!muted);
    // Every change of the music goes through this check, so that the two stay together.
    connect(music_, &QAction::toggled, this, [this] { toggleMute_(); });
}

void GameMenu::toggleMusic() {
    music_->toggle();
}

void GameMenu::attach(QWidget& window) {
    auto* help = new QAction(q(menuCaptions.howToPlay), &window);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this,
            [this, &window] { showBox(window, q(howToPlay().title), q(howToPlay().text)); });
    auto* about = new QAction(q(menuCaptions.about), &window);
    connect(about, &QAction::triggered, this, [this, &window] {
        showBox(window, q(aboutBox.title),
                q(aboutBox.text)
                    .arg(QStringLiteral(PANTRINO_VERSION),
                         QString::fromStdString(saveFile_.filename().string()),
                         terminalQuoted(QString::fromStdString(saveFile_.string()))));
    });

    QAction* ledger = nullptr;
    if (openLedger_) {
        ledger = new QAction(QCoreApplication::translate("Help", "帳簿"), &window);
        ledger->setObjectName(QStringLiteral("ledgerAction"));
        ledger->setShortcut(QKeySequence(Qt::Key_L));
        ledger->setShortcutContext(Qt::WindowShortcut);
        connect(ledger, &QAction::triggered, this, [this] { openLedger_(); });
        window.addAction(ledger);
    }

    // Made when first opened: nothing of it is needed to start the game.
    const auto open = [this, &window, help, about, ledger](QPoint at) {
        auto* menu = window.findChild<QMenu*>(QLatin1String(menuName), Qt::FindDirectChildrenOnly);
        if (!menu) {
            menu = new QMenu(&window);
            menu->setObjectName(QLatin1String(menuName));
            menu->addAction(help);
            menu->addAction(music_);
            if (ledger) menu->addAction(ledger);
            if (const QList<QAction*> zoom = zoomActions(window); !zoom.isEmpty())
                menu->addMenu(QCoreApplication::translate("Help", "表示"))->addActions(zoom);
            menu->addSeparator();
            menu->addAction(about);
        }
        menu->popup(at);
    };

    // The keys that open a context menu elsewhere on the desktop; a shortcut, so that no widget under the
    // focus takes them first.
    auto* byKeys = new QAction(&window);
    byKeys->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    byKeys->setShortcutContext(Qt::WindowShortcut);
    connect(byKeys, &QAction::triggered, this, [open, &window] { open(keyboardMenuPlace(window)); });
    window.addActions({help, byKeys});

    // A right-click on any control comes up to its window.
    window.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&window, &QWidget::customContextMenuRequested, this,
            [open, &window](QPoint at) { open(window.mapToGlobal(at)); });
}

void GameMenu::showBox(QWidget& over, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, &over);
    box.setTextFormat(Qt::PlainText);
    box.setFont(gameFont(9));
    roomForTitle(box);
    box.exec();
}

} // namespace pantrino
