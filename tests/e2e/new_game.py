#!/usr/bin/python3 -B
"""A new game: the title with its hidden tricks, 始めから, the shop as it first looks, and each way the
player can end the program."""

import harness
from harness import check

TRICKS = [
    "桁外れにいい鯵味　を仕入れると所持金が一気に増える、",
    "桁外れに印象に残る鯵味　を仕入れると人気度が一気に増える",
    "この二つは特殊仕入れで仕入れられ保存できなくなる、使うときは少しずつ増やしていった方がいいと思う",
    "また、クリアしたあとや、どうしてもできないときにしよう",
    "今回は今までと内容を結構変えてみたけど、どうだったかな？（意外とまだ裏技しかみてない？）",
]


def new_game(session, label):
    game = session.start(label=label)
    game.wait_title()
    game.click("Command2")
    game.wait_shop()
    return game


def first_look(session):
    game = session.start(label="first look")
    title = game.wait_title()
    check(not any(w.name == "Pantrino" and w.viewable for w in game.windows()),
          "the shop stays hidden while the title is up")
    tricks = session.title_layout["Command4"]
    check(tricks.top >= title.height, "裏技 lies below the title window as it first opens")
    session.tool("xdotool", "windowsize", str(title.wid), str(title.width), str(tricks.top + tricks.height + 8))
    harness.wait_until(lambda: game.looks_like_button(game.window(title.wid), tricks), "裏技 to be painted")
    check(game.press("Command4", box=True) == TRICKS, "the enlarged title shows 裏技, and it tells five tricks")

    game.click("Command2")
    game.wait_shop()
    check(not game.title_viewable(), "始めから hides the title")
    check(game.idle() == [], "始めから shows no message")
    harness.check_none(harness.layout_problems(game),
                       "the shop shows its wall, status board, lower panel and brackets")
    check(harness.sword_shown(game),
          f"the golden sword hangs between its brackets ({harness.gold_pixels(game)} gold pixels)")
    for hidden in ("toks", "kahok"):
        check(not game.button_shown(hidden, expected=False),
              f"{session.shop_layout[hidden].content} is hidden at the start")
    for shown in ("Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7"):
        check(game.button_shown(shown), f"{session.shop_layout[shown].content} is on the panel")
    check(session.saved() is None, "a new game writes no save")
    game.end_game()


def close_title(session):
    game = session.start(label="title closed")
    title = game.wait_title()
    session.x.ask_to_close(title.wid)
    check(game.wait_exit() == 0, "closing the title window ends the program with status 0")


def close_shop(session):
    game = new_game(session, "shop closed")
    session.x.ask_to_close(game.shop_id)
    check(game.wait_exit() == 0, "closing the shop window ends the program with status 0")


def test(session):
    for way in (first_look, close_title, close_shop):
        way(session)


if __name__ == "__main__":
    harness.main(test)
