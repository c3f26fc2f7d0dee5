"""Characters put on spare keys of the X keyboard map, so that xdotool can
type them with keys of their own.

xdotool types a character that no key of the map gives by binding it to a
spare key for the moment of the key press and unbinding it right after.
Wine looks the key up when it handles the press, which may be after the
unbinding: the character then arrives as nothing, or as the one bound
before. A character bound here stays bound until `restore`, so any lookup,
however late, finds it. The change reaches Wine as a MappingNotify event,
which the X server queues before the key events sent after it, so Wine sees
the new map before the first key that uses it.
"""

import ctypes

KeySym = ctypes.c_ulong


class XKeymap:
    """The keyboard map of one X server, and the characters bound here on it."""

    def __init__(self, display_name):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int)]
        self.x.XGetKeyboardMapping.restype = ctypes.POINTER(KeySym)
        self.x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_int)]
        self.x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.POINTER(KeySym), ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display_name = display_name
        self.bound = {}  # keycode: the keysym bound to it here

    def bind(self, text):
        """Binds each character of `text` that no key gives to a spare key
        of its own."""
        display = self.open()
        try:
            keys = self.keys(display)
            given = {keysym for keysyms in keys.values() for keysym in keysyms}
            # The lowest spare keys, but the first, which xdotool keeps for
            # itself. Wine has been seen to drop the keys of the highest ones.
            spare = [code for code, keysyms in sorted(keys.items()) if not any(keysyms)][1:]
            wanted = sorted({keysym(char) for char in text if char.isprintable()} - given)
            if not wanted:
                return
            if len(wanted) > len(spare):
                raise RuntimeError("too few spare keys on the X keyboard map for %r" % text)
            self.bound.update(zip(spare, wanted))
            self.change(display, keys, self.bound)
        finally:
            self.x.XCloseDisplay(display)

    def restore(self):
        """Leaves the keys bound here spare again."""
        if not self.bound:
            return
        display = self.open()
        try:
            self.change(display, self.keys(display), dict.fromkeys(self.bound, 0))
            self.bound = {}
        finally:
            self.x.XCloseDisplay(display)

    def open(self):
        display = self.x.XOpenDisplay(self.display_name.encode())
        if not display:
            raise RuntimeError("cannot open X display %s" % self.display_name)
        return display

    def keys(self, display):
        """The keysyms of every key of the map: {keycode: [keysym, ...]}."""
        low, high = ctypes.c_int(), ctypes.c_int()
        self.x.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
        per_key = ctypes.c_int()
        count = high.value - low.value + 1
        table = self.x.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per_key))
        try:
            return {low.value + i: table[i * per_key.value:(i + 1) * per_key.value]
                    for i in range(count)}
        finally:
            self.x.XFree(table)

    def change(self, display, keys, changed):
        """Gives the keys of `changed` ({keycode: keysym}) that one keysym,
        in one request for all of them, so Wine gets one MappingNotify."""
        low, high = min(changed), max(changed)
        per_key = len(keys[low])
        table = []
        for code in range(low, high + 1):
            table += [changed[code]] * per_key if code in changed else keys[code]
        self.x.XChangeKeyboardMapping(display, low, per_key, (KeySym * len(table))(*table),
                                      high - low + 1)
        self.x.XSync(display, 0)


def keysym(char):
    """The keysym of a character: Latin-1 ones are their own code, others
    their code plus 0x1000000."""
    code = ord(char)
    if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF:
        return code
    return 0x1000000 + code
