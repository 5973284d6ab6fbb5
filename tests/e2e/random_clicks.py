#!/usr/bin/python3 -B
"""A bounded run of random play with a fixed seed: random controls of whichever window is up, random
answers to the boxes, random texts in the input boxes. The game must still answer at the end and then
end cleanly through ゲーム終了."""

import random

import harness
from harness import Failure, check, log

SEED = 20240607
EVENTS = 300
FULL = "悪霊の気配が全くしない"
NO_MONEY = "十分な資金がありません（５００G）"

# What a player might type into an input box: counts, odd numbers, full-width digits, flavours, the
# trick names, nonsense, nothing.
ANSWERS = [
    "", "0", "1", "5", "100", "250", "900", "2000", "-100", "12.5", "1e3", "inf", "nan", " 42 ", "abc",
    "１００", "－５", "５００", "味", "コーヒー味", "珈琲味", "薬草味", "やくそう味の", "さわやかな味", "唐辛子味",
    "チーズ味", "胡麻味", "桁外れにいい鯵味", "桁外れに印象に残る鯵味", "ｋｕｒ", "🍙", "9" * 40,
]
# Space presses the focused button, which is no longer OK once the text has been selected.
MESSAGE_KEYS = ["Return", "Escape", "KP_Enter"]
TITLE_BUTTONS = ["Command2", "Command1", "Command5", "Command6", "Command7", "Command4"]
SHOP_CONTROLS = ["Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "toks", "kahok",
                 "kahou", "hako"]


def answer(game, box, rng):
    if box.kind == "message":
        if rng.random() < 0.5:
            game.say(game.read(box))
            key = rng.choice(MESSAGE_KEYS)
        else:
            key = rng.choice(MESSAGE_KEYS + ["space"])
        log(f"  closed with {key}")
        game.close_box(box, key)
    elif box.kind == "question":
        key = rng.choice(["Return", "Escape"])
        log(f"  the save question, answered with {key}")
        game.close_box(box, key)
    else:
        text = rng.choice(ANSWERS)
        key = rng.choice(["Return", "Return", "Escape"])
        log(f"  input box: {text!r}, then {key}")
        game.fill_input(box, text)
        game.close_box(box, key)


def act_on_title(game, rng, session):
    name = rng.choice(TITLE_BUTTONS)
    title = game.window(game.title_id)
    if name == "Command4" and title.height < 360:
        log("  the title window enlarged, to reach 裏技")
        session.tool("xdotool", "windowsize", str(title.wid), "312", "360")
        game.settle()
    log(f"  title: {session.title_layout[name].content}")
    game.click(name)


def act_on_shop(game, rng, session):
    shop = game.shop()
    if rng.random() < 0.8:
        name = rng.choice(SHOP_CONTROLS)
        log(f"  shop: {session.shop_layout[name].content or name}")
        game.click(name)
        return
    end = session.shop_layout["Command7"]
    while True:
        x, y = rng.randrange(shop.width), rng.randrange(shop.height)
        if not (end.left - 4 <= x < end.left + end.width + 4 and end.top - 4 <= y < end.top + end.height + 4):
            break
    log(f"  shop: a click at {x},{y}")
    game.click_at(shop, x, y)


def test(session):
    rng = random.Random(SEED)
    game = session.start()
    game.wait_title()
    for event in range(EVENTS):
        boxes = game.settle()
        log(f"event {event}:")
        if boxes:
            answer(game, boxes[0], rng)
        elif game.title_viewable():
            act_on_title(game, rng, session)
        else:
            if game.shop_id is None:
                game.wait_shop()
            act_on_shop(game, rng, session)
        if not game.alive():
            raise Failure(f"the program ended by itself, with status {game.proc.returncode}")

    log("the end of the random events: every box closed, then 悪霊退治 twice")
    for _ in range(40):
        boxes = game.settle()
        if not boxes:
            break
        if boxes[0].kind == "message":
            game.say(game.read(boxes[0]))
        game.close_box(boxes[0], "Return" if boxes[0].kind != "input" else "Escape")
    if game.title_viewable():
        game.click("Command2")
        game.answer_messages()
    game.wait_shop()
    check(not harness.layout_problems(game), "the shop still shows its wall, boards and brackets")
    game.press("Command3")
    second = game.press("Command3", box=True)
    check(second in ([FULL], [NO_MONEY]), f"a second 悪霊退治 is refused, so the game still answers ({second})")
    game.end_game()
    log(f"{len(game.seen)} message texts read")


if __name__ == "__main__":
    harness.main(test)
