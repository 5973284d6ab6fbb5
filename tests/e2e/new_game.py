#!/usr/bin/python3 -B
"""A new game: the title, 始めから, the shop as it first looks, ゲーム終了."""

import harness
from harness import check


def test(session):
    game = session.start()
    game.wait_title()
    check(not any(w.name == "Pantrino" and w.viewable for w in game.windows()),
          "the shop stays hidden while the title is up")

    game.click("Command2")
    game.wait_shop()
    game.settle()
    check(not game.title_viewable(), "始めから hides the title")
    check(not game.dialogs(), "始めから shows no message")
    problems = harness.layout_problems(game)
    check(not problems, "the shop shows its wall, status board, lower panel and brackets: " + "; ".join(problems))
    check(harness.sword_shown(game), f"the golden sword hangs between its brackets ({harness.gold_pixels(game)} gold pixels)")
    for hidden in ("toks", "kahok"):
        check(not game.button_shown(hidden), f"{hidden} is hidden at the start")
    for shown in ("Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7"):
        check(game.button_shown(shown), f"{shown} is on the panel")
    check(session.saved() is None, "a new game writes no save")

    game.end_game()


if __name__ == "__main__":
    harness.main(test)
