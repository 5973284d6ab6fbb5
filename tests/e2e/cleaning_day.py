#!/usr/bin/python3 -B
"""A new game, 清掃, ターン終了: the day's end as the save file and the status board show it."""

import harness
from harness import check


def test(session):
    game = session.start()
    game.wait_title()
    game.click("Command2")
    game.wait_shop()
    start = game.state()
    check((start["tks"], start["itks"], start["sys"], start["kane"], start["nink"]) == (1, 0, 1000, 2000, 0),
          "a new game starts on day 1 with the sword, 1000 goods, 2000 G and popularity 0")
    check(start["sd"] + start["td"] + start["bd"] == 100 and 0 <= start["sd"] <= 49 and 0 <= start["td"] <= 49,
          "the starting levels add up to 100, cleanliness and signboard each 0..49")
    day_one = harness.board_looks(game)

    check(game.press("Command2") == [], "清掃 succeeds without a message")
    cleaned = game.state()
    check(cleaned["sd"] == 100 and cleaned["kane"] == 1500, "清掃 sets cleanliness to 100 for 500 G")

    texts = game.press("Command4")
    check(texts == [], f"the first day's end of a clean shop brings no message ({texts})")
    day = game.state()
    r1, r2 = 100 - day["sd"], start["td"] - day["td"]
    check(day["tks"] == 2 and day["itks"] == 0, "the day's end makes it day 2, the sword still held")
    check(0 <= r1 <= 19 and r1 == int(r1), f"cleanliness falls by the day's first draw 0..19 (by {r1:g})")
    check(0 <= r2 <= 19 and r2 == int(r2), f"the signboard fades by the second draw 0..19 (by {r2:g})")
    check(day["bd"] == start["bd"] + r1 + r2 - 40, "the spirits gather: both draws minus 40")
    sold = max(0, day["sd"] + day["bd"] + day["td"] + day["nink"] - 100)
    check(day["kane"] == 2000 - 500 - 50 + 6 * sold, f"funds: 2000 - 500 - 50 + 6 G for each of {sold:g} goods sold")
    check(day["sys"] == 1000 - sold, "the goods sold leave the stock")

    looks = harness.board_looks(game)
    check((looks["rks"] == day_one["rks"]) == (sold == 0), "the board's sold count reads 0 only if none were sold")
    game.end_game()

    # The board must read what the rules computed: render those values from a save file of our own,
    # continued in a second run, and compare the two boards.
    expected = f'"2","0","{1000 - sold:g}","50","50","50","{1450 + 6 * sold:g}","0"\r\n'
    with open(session.save_file, "wb") as f:
        f.write(expected.encode())
    reference = session.start(label="reference")
    reference.wait_title()
    reference.click("Command1")
    reference.wait_shop()
    check(reference.idle() == [], "続きから shows no message")
    for name, what in (("tks", "day 2"), ("kane", f"{1450 + 6 * sold:g} G"), ("sys", f"{1000 - sold:g} goods")):
        check(harness.board_shows(reference, looks, name), f"the board's {name} read {what} after the day's end")
    check(harness.board_shows(reference, day_one, "rks"), "a continued board reads 0 sold")
    reference.end_game()


if __name__ == "__main__":
    harness.main(test)
