#!/usr/bin/python3 -B
"""The whole story as a player gets it: a difficulty, a new game, stocking, the days until the rough
merchant takes the sword, the kind merchant on day 3, the opinion box on day 4, days until a customer
names the flavour in demand, the special stocking of that flavour, a save, the end, and the continued
game checked against the save. The music is watched all along: the program runs under gdb, which
records every command string it sends to its music device (see music_record.gdb.py)."""

import harness
from harness import Failure, check, log

STANDARD = "難易度を変更しました、ちなみに始めからでないと無効です"
SWORD_SHINES = "家宝の剣はキラキラと輝き店を守っている"
FORCED_SALE = [
    "乱暴な商人：金がなくて困っているようだな",
    "乱暴な商人：このままでは店が続けられず困るだろう、困るだろ！困るよな！！",
    "乱暴な商人：その家宝を売れば何とかなるぞ、嫌だとはいわせねえ、いえねえだろ",
    "遠くで商人が家宝を五万Gで売っているようだ、なんとしても取り返すんだ",
]
KIND_MERCHANT = ["親切な商人：お客さんの意見や感想を聞けば良くなっていくと思うよ", "意見箱を設置してみよう"]
EMPTY_BOX = "まだ何も入っていないようだ"
# A customer's hint, and what a player types into 特殊仕入れ for it (one of the names the shop takes).
HINTS = {
    "コーヒー味のやつが人気らしいぞ": "コーヒー味のやつ",
    "薬草味のが人気らしいぞ": "薬草味の",
    "人気のさわやか味がほしいな": "さわやか味",
    "唐辛子味が人気なんだって": "唐辛子味",
    "チーズ味ないのか、残念だ": "チーズ味",
}
SOLD_OUT = "人気が出て完売した"
MAIN_TUNE, SALE_TUNE = "01NATSUNOKOMACHI.mid", "sinden.mid"


def contains_run(texts, run):
    return any(texts[i:i + len(run)] == run for i in range(len(texts) - len(run) + 1))


class Music:
    """The record of the music commands, read in parts: what was sent since the last look."""

    def __init__(self, record, sound):
        self.record, self.sound, self.seen = record, sound, 0

    def since_last(self):
        entries = harness.read_music_record(self.record)
        new, self.seen = entries[self.seen:], len(entries)
        for command, sender, result in new:
            log(f"  music: {command!r} from {sender} -> {result}")
        return new

    def check_started(self, new, tune, what):
        opens = [i for i, (command, _, _) in enumerate(new) if command == f"open {tune} alias MIDI"]
        check(opens, f"{what}: the program opens {tune}")
        i = opens[-1]
        check(i > 0 and new[i - 1][0] == "close MIDI notify" and i + 1 < len(new) and
              new[i + 1][0] == "play MIDI notify", f"{what}: the device is closed before {tune} opens, then it plays")
        if self.sound:
            check(new[i][2] == 0 and new[i + 1][2] == 0, f"{what}: the sound device opened and plays {tune}")


def keep_shop(game, state):
    """A modest keeper: restores a level that ran low and restocks, while the money lasts."""
    for name, level in (("Command3", "bd"), ("Command2", "sd"), ("Command1", "td")):
        if state[level] < 40 and state["kane"] >= 3000:
            texts = game.press(name)
            check(texts == [], f"{game.session.shop_layout[name].content} restores {level} without a message ({texts})")
            state["kane"] -= 500
    if state["sys"] < 300 and state["kane"] >= 6000:
        stock_by_count(game, 500)


def stock_by_count(game, count):
    box = game.open_dialog("Command6", "input")
    check(game.input_text(box) == "", "仕入れる asks for a count, with no answer filled in")
    game.fill_input(box, str(count))
    game.close_box(box)
    texts = game.answer_messages()
    check(texts == [], f"{count} goods are bought without a message ({texts})")


def end_day(game):
    """ターン終了, every message answered; returns the texts and the saved state afterwards."""
    texts = game.press("Command4")
    return texts, game.state()


def test(session):
    sound = session.start_sound_server()
    wrapper, record = harness.music_tracer(session)
    music = Music(record, sound)
    game = session.start(wrapper, label="first")
    game.wait_title(timeout=120)
    harness.wait_until(lambda: [c for c, _, r in harness.read_music_record(record) if r is not None][-1:] ==
                       ["play MIDI notify"], "the main tune to play", 30)
    music.check_started(music.since_last(), MAIN_TUNE, "on the title screen")

    check(game.press("Command5", box=True) == [STANDARD], "初期 confirms the change of difficulty")
    game.click("Command2")
    game.wait_shop()
    layout = session.shop_layout
    sold_zero = harness.board_looks(game)["rks"]
    event_frame = layout["syoh"]
    empty_frame = game.area(event_frame)
    empty_wall = game.area(layout["hako"])
    check(game.press("kahou", box=True) == [SWORD_SHINES], "a click on the sword tells of it")

    state = game.state()
    check(state["nink"] == 0 and state["kane"] == 2000, "a standard game starts with popularity 0 and 2000 G")
    stock_by_count(game, 200)
    check(harness.eventually(lambda: harness.changed_share(empty_frame, game.area(event_frame)) > 0.6),
          "the event frame shows the goods just stocked")
    state = game.state()
    check(state["sys"] == 1200 and state["kane"] == 500, "200 goods cost 1000 G and the carriage 500 G")

    # Without cleaning or restocking the funds run out: the rough merchant takes the sword.
    for _ in range(30):
        before = state
        texts, state = end_day(game)
        if FORCED_SALE[0] in texts:
            break
        check(state["kane"] >= 0 and state["itks"] == 0 and state["tks"] == before["tks"] + 1,
              f"day {state['tks']:g}: the sword stays while the funds ({state['kane']:g} G) are not below 0")
    else:
        raise Failure("the funds never ran out in 30 days")
    check(contains_run(texts, FORCED_SALE), "the rough merchant's four messages come in order")
    check(texts[-4:] == FORCED_SALE, "nothing follows the forced sale that day")
    check(state["tks"] == 1 and state["itks"] == 1, "after the sale the board shows day 1 and the sword is sold")
    check(0 < state["kane"] < 20000, f"the sale raised funds below 0 by 20000 G (now {state['kane']:g} G)")
    check(not harness.sword_shown(game, expected=False), "the sword is gone from the wall")
    harness.check_none(harness.layout_problems(game), "its brackets stay on the wall")
    music.check_started(music.since_last(), SALE_TUNE, "at the sale")

    texts, state = end_day(game)
    check(state["tks"] == 2 and not contains_run(texts, KIND_MERCHANT), "day 2 after the sale is quiet")
    keep_shop(game, state)
    texts, state = end_day(game)
    check(state["tks"] == 3 and contains_run(texts, KIND_MERCHANT), "day 3 brings the kind merchant's advice")
    music.check_started(music.since_last(), MAIN_TUNE, "at the kind merchant")
    check(harness.eventually(lambda: game.area(layout["hako"]) == empty_wall), "no opinion box before day 4")

    keep_shop(game, state)
    texts, state = end_day(game)
    check(state["tks"] == 4, "day 4")
    check(harness.eventually(lambda: harness.changed_share(empty_wall, game.area(layout["hako"])) > 0.3),
          "from day 4 the opinion box stands below the sword")
    check(game.press("hako", box=True) == [EMPTY_BOX], "the opinion box holds nothing yet")

    # Customers speak every day now; on day 15 (then each week) one of them names a flavour.
    hint = None
    while hint is None:
        if state["tks"] >= 36:
            raise Failure("no flavour was named by day 36")
        keep_shop(game, state)
        texts, state = end_day(game)
        hint = next((HINTS[t] for t in texts if t in HINTS), None)
        if hint and (state["tks"] < 15 or (state["tks"] - 15) % 7):
            raise Failure(f"a flavour was named on day {state['tks']:g}")
        check(game.button_shown("toks", expected=state["tks"] >= 15) == (state["tks"] >= 15),
              f"day {state['tks']:g}: 特殊仕入れ is on the panel from day 15 on")
    log(f"day {state['tks']:g}: customers want {hint}")

    check(state["kane"] > 1000, f"more than 1000 G for the special stocking ({state['kane']:g} G)")
    box = game.open_dialog("toks", "input")
    check(game.input_text(box) == "味", "特殊仕入れ asks for a flavour, 味 filled in")
    game.fill_input(box, hint)
    game.close_box(box)
    check(game.answer_messages() == [SOLD_OUT], "the flavour in demand sells out")
    after = game.state()
    check(after["kane"] == state["kane"] + 200 and after["nink"] == state["nink"] + 30,
          "it costs 1000 G, brings 1200 G and 30 popularity")

    final = game.save()
    looks = harness.board_looks(game)
    game.end_game()
    entries = harness.read_music_record(record)
    music.since_last()
    check(entries and entries[-1][:2] == ("close MIDI notify", "main"),
          "the last music command is the program's close after its event loop returned")
    if sound:
        check(entries[-1][2] == 0, "that close shut a device that was open")

    game = session.start(label="continued")
    game.wait_title()
    game.click("Command1")
    game.wait_shop()
    check(game.idle() == [], "続きから shows no message")
    for name in ("tks", "kane", "sys"):
        check(harness.board_shows(game, looks, name), f"the continued board shows the saved {name}")
    check(harness.board_shows(game, {"rks": sold_zero}, "rks"), "the continued board shows 0 sold")
    check(not harness.sword_shown(game, expected=False) and not harness.layout_problems(game),
          "the sword stays sold, its brackets on the wall")
    check(not game.button_shown("toks", expected=False) and not game.button_shown("kahok", expected=False),
          "特殊仕入れ and 家宝を買う are hidden")
    check(harness.eventually(lambda: game.area(layout["hako"]) == empty_wall),
          "the opinion box waits for the next day's end")
    check(game.save() == final, "saved again, the continued shop writes the same bytes")
    game.end_game()


if __name__ == "__main__":
    harness.main(test)
