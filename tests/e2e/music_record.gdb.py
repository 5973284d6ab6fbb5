"""Run by gdb around pantrino: records each command string the game sends to its music device.

One line per event, tab-separated, in $PANTRINO_E2E_MUSIC_RECORD:
    send <command> <the function that sent it>
    result <the code the device returned>
The breakpoints never stop the program for long: they note and go on.
"""

import os

import gdb

record = open(os.environ["PANTRINO_E2E_MUSIC_RECORD"], "w", encoding="utf-8", buffering=1)


class Returned(gdb.FinishBreakpoint):
    def stop(self):
        record.write(f"result\t{int(self.return_value)}\n")
        return False

    def out_of_scope(self):
        record.write("result\t-1\n")


class Sent(gdb.Breakpoint):
    def stop(self):
        frame = gdb.selected_frame()
        argument = next(s for s in frame.block() if s.is_argument and s.name != "this")
        view = frame.read_var(argument)
        text = gdb.selected_inferior().read_memory(view["_M_str"], int(view["_M_len"])).tobytes()
        caller = frame.older()
        record.write(f"send\t{text.decode()}\t{caller.name() if caller else '?'}\n")
        Returned(frame, internal=True)
        return False


Sent("pantrino::FluidCommandStrings::send", internal=True)
