#!/usr/bin/python3 -B
"""保存 and 続きから: the one save slot, written and read back by the real program."""

import re

import harness
from harness import check

NO_SAVE = "保存データがありません"


def test(session):
    game = session.start(label="first")
    game.wait_title()
    check(game.press("Command1", box=True) == [NO_SAVE], "続きから without a save says so")
    check(game.title_viewable() and not game.dialogs(), "the title stays up for a new game")
    game.click("Command2")
    game.wait_shop()
    first = game.save()
    check(game.press("Command2") == [], "清掃 succeeds without a message")
    raw = game.save()
    check(re.fullmatch(rb'"1","0","1000","100","\d+","\d+","1500","0"\r\n', raw) is not None,
          "the save is one line of eight quoted items: day 1, the sword, 1000 goods, clean, 1500 G, popularity 0")
    saved = harness.parse_save(raw)
    check(raw[-2:] == b"\r\n" and raw.count(b"\n") == 1, "a second save replaces the first: one line, ended by CR LF")
    check(first.split(b",")[4:6] == raw.split(b",")[4:6], "the spirit and signboard levels are saved as they were")
    check(game.save(answer="Escape") == raw, "いいえ leaves the save as it was")
    looks = harness.board_looks(game)
    game.end_game()

    game = session.start(label="continued")
    game.wait_title()
    check(game.press("Command6", box=True) == ["難易度を変更しました、ちなみに始めからでないと無効です"],
          "簡単 confirms the change of difficulty")
    game.click("Command1")
    game.wait_shop()
    check(game.idle() == [], "続きから shows no message")
    check(not game.title_viewable(), "続きから hides the title")
    for name in harness.BOARD:
        check(harness.board_shows(game, looks, name), f"the continued board shows the saved {name}")
    check(harness.sword_shown(game), "the sword is still on the wall")
    check(not game.button_shown("toks", expected=False) and not game.button_shown("kahok", expected=False),
          "特殊仕入れ and 家宝を買う stay hidden")
    check(game.save() == raw, f"saved again, the continued shop writes the same bytes (funds {saved['kane']:g} G, "
          "the saved popularity rather than the chosen difficulty)")
    game.end_game()


if __name__ == "__main__":
    harness.main(test)
