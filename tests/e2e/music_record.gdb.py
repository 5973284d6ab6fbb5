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


def command_text(frame):
    """The command, a std::string_view passed by value. At the function's first instruction it is in
    two registers on x86-64 (size, then pointer), whatever the optimisation or the sanitizers did to the
    prologue; elsewhere the debug information says where the argument is."""
    if frame.architecture().name() == "i386:x86-64":
        size, pointer = int(frame.read_register("rsi")), int(frame.read_register("rdx"))
    else:
        argument = next(s for s in frame.block() if s.is_argument and s.name != "this")
        view = frame.read_var(argument)
        size, pointer = int(view["_M_len"]), int(view["_M_str"])
    return gdb.selected_inferior().read_memory(pointer, size).tobytes().decode()


class Sent(gdb.Breakpoint):
    def stop(self):
        frame = gdb.selected_frame()
        caller = frame.older()
        record.write(f"send\t{command_text(frame)}\t{caller.name() if caller else '?'}\n")
        Returned(frame, internal=True)
        return False


# On x86-64 the breakpoint sits on the first instruction, named by the function's linkage name.
if gdb.selected_inferior().architecture().name() == "i386:x86-64":
    Sent("*_ZN8pantrino10MidiDevice4sendESt17basic_string_viewIcSt11char_traitsIcEE", internal=True)
else:
    Sent("pantrino::MidiDevice::send", internal=True)
