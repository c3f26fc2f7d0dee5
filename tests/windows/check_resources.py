#!/usr/bin/python3
"""Checks the resources of a Windows build of the program field by field,
against values written out here by hand, not read from res/: the two dialog
templates, the About entry's string, the icon group and its images, the
version block and the manifest, with their numbers and languages. Also
checks that the exe is an x86-64 GUI program that imports only Windows' own
DLLs and carries no time stamp.

Usage: check_resources.py EXE   (Debian's python3, which has pefile)
"""

import struct
import sys
import unittest
import xml.etree.ElementTree as ElementTree

import pefile

RT_ICON, RT_DIALOG, RT_STRING, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 5, 6, 14, 16, 24
CHINESE_PRC, ENGLISH_US = 2052, 1033

# Every resource the exe carries: (type, number, language).
EXPECTED_RESOURCES = sorted(
    [(RT_DIALOG, 100, CHINESE_PRC), (RT_DIALOG, 102, CHINESE_PRC),
     (RT_STRING, 7, CHINESE_PRC),  # the block of strings 96 to 111
     (RT_GROUP_ICON, 128, CHINESE_PRC), (RT_VERSION, 1, CHINESE_PRC),
     (RT_MANIFEST, 1, ENGLISH_US)]
    + [(RT_ICON, number, CHINESE_PRC) for number in range(1, 14)])

BUTTON, EDIT, STATIC = 0x80, 0x81, 0x82  # the predefined classes' ordinals

# (id, class, text or icon number, style, extended style, x, y, width, height)
ABOUT_CONTROLS = [
    (-1, STATIC, 128, 0x50000003, 0, 14, 14, 21, 20),
    (-1, STATIC, "Quandrel\uff0c1.0 版", 0x50020080, 0, 42, 14, 114, 8),
    (-1, STATIC, "© 2026 Quandrel 开发者", 0x50020000, 0, 42, 26, 114, 8),
    (1, BUTTON, "确定", 0x50030001, 0, 113, 41, 50, 14),
]
MAIN_CONTROLS = [
    (1, BUTTON, "确定", 0x50010001, 0, 19, 112, 50, 14),
    (2, BUTTON, "取消", 0x50010000, 0, 194, 112, 50, 14),
    (-1, STATIC, "36进制转化工具", 0x50020001, 0, 79, 15, 171, 15),
    (1000, EDIT, "", 0x50812080, 0x00001000, 19, 30, 70, 16),
    (1001, BUTTON, "转为36进制数", 0x50010000, 0, 107, 26, 58, 24),
    (1002, EDIT, "", 0x50810080, 0x00001000, 177, 30, 70, 17),
    (1003, BUTTON, "转为10进制数", 0x50010000, 0, 108, 60, 59, 21),
    (1004, EDIT, "", 0x50810080, 0x00001000, 17, 63, 74, 14),
    (1005, EDIT, "", 0x50812080, 0x00001000, 177, 61, 71, 17),
]
# (number, style, extended style, x, y, width, height, caption, controls)
DIALOGS = [
    (100, 0x80C800C8, 0, 0, 0, 170, 62, "关于 Quandrel", ABOUT_CONTROLS),
    (102, 0x90CE0048, 0x00040000, 0, 0, 263, 133, "Quandrel", MAIN_CONTROLS),
]
FONT = (9, 0, 0, 1, "MS Shell Dlg")  # points, weight, italic, charset, face

ABOUT_ENTRY = "关于 Quandrel(&A)..."

# (width, height, colour count, bits per pixel) in the group's order; a
# 256-pixel image is entered as 0 x 0.
ICON_IMAGES = [
    (48, 48, 16, 4), (32, 32, 16, 4), (24, 24, 16, 4), (16, 16, 16, 4),
    (48, 48, 0, 8), (32, 32, 0, 8), (24, 24, 0, 8), (16, 16, 0, 8),
    (0, 0, 0, 32),
    (48, 48, 0, 32), (32, 32, 0, 32), (24, 24, 0, 32), (16, 16, 0, 32),
]

FIXED_FILE_INFO = {
    "Signature": 0xFEEF04BD, "StrucVersion": 0x00010000,
    "FileVersionMS": 0x00010000, "FileVersionLS": 0x00000001,
    "ProductVersionMS": 0x00010000, "ProductVersionLS": 0x00000001,
    "FileFlagsMask": 0x3F, "FileFlags": 0, "FileOS": 0x00040004, "FileType": 0x1,
    "FileSubtype": 0, "FileDateMS": 0, "FileDateLS": 0,
}
VERSION_STRINGS = [
    ("CompanyName", "Quandrel 开发者"),
    ("FileDescription", "Quandrel"),
    ("FileVersion", "1.0.0.1"),
    ("InternalName", "Quandrel.exe"),
    ("LegalCopyright", "© 2026 Quandrel 开发者"),
    ("OriginalFilename", "Quandrel.exe"),
    ("ProductName", "Quandrel"),
    ("ProductVersion", "1.0.0.1"),
]

ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
WINDOWS_SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"

# DLLs every Windows installation has.
WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "advapi32.dll",
                "msvcrt.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "comdlg32.dll",
                "uxtheme.dll", "shlwapi.dll", "ws2_32.dll", "bcrypt.dll"}


class Reader:
    """Reads the little-endian fields of a resource in order."""

    def __init__(self, data):
        self.data, self.offset = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.offset)
        self.offset += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def text(self):
        end = self.offset
        while self.data[end:end + 2] != b"\0\0":
            end += 2
        value = self.data[self.offset:end].decode("utf-16-le")
        self.offset = end + 2
        return value

    def text_or_ordinal(self):
        """A name field: empty (0), an ordinal (0xFFFF, then the number) or
        a zero-terminated text."""
        first = struct.unpack_from("<H", self.data, self.offset)[0]
        if first == 0:
            self.offset += 2
            return ""
        if first == 0xFFFF:
            self.offset += 2
            return self.take("H")
        return self.text()

    def align(self, size):
        self.offset = (self.offset + size - 1) // size * size

    def at_end(self):
        return self.offset >= len(self.data)


def parse_dialog(data):
    """An extended dialog template (DLGTEMPLATEEX and its items)."""
    r = Reader(data)
    dialog = {}
    dialog["version"], dialog["signature"] = r.take("HH")
    dialog["help"], dialog["ex_style"], dialog["style"] = r.take("III")
    count = r.take("H")
    dialog["geometry"] = r.take("hhhh")
    dialog["menu"], dialog["class"], dialog["caption"] = (
        r.text_or_ordinal(), r.text_or_ordinal(), r.text())
    points, weight, italic, charset = r.take("HHBB")
    dialog["font"] = (points, weight, italic, charset, r.text())
    dialog["controls"] = []
    for _ in range(count):
        r.align(4)
        help_id, ex_style, style = r.take("III")
        x, y, width, height = r.take("hhhh")
        control_id = r.take("i")
        control_class, text = r.text_or_ordinal(), r.text_or_ordinal()
        extra = r.take("H")
        r.offset += extra
        dialog["controls"].append({"item": (control_id, control_class, text, style, ex_style,
                                            x, y, width, height),
                                   "help": help_id, "extra": extra})
    r.align(4)
    dialog["trailing"] = data[r.offset:]
    return dialog


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


class ResourceTest(unittest.TestCase):
    exe = None

    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(cls.exe)
        cls.resources = {}
        for rtype in cls.pe.DIRECTORY_ENTRY_RESOURCE.entries:
            for name in rtype.directory.entries:
                for language in name.directory.entries:
                    rva, size = language.data.struct.OffsetToData, language.data.struct.Size
                    key = (rtype.id, name.id if name.name is None else str(name.name), language.id)
                    cls.resources[key] = cls.pe.get_data(rva, size)

    def resource(self, rtype, number, language=CHINESE_PRC):
        key = (rtype, number, language)
        self.assertIn(key, self.resources)
        return self.resources[key]

    def test_resource_set_types_numbers_and_languages(self):
        self.assertEqual(sorted(self.resources), EXPECTED_RESOURCES)
        self.assertEqual(self.pe.DIRECTORY_ENTRY_RESOURCE.struct.TimeDateStamp, 0)

    def test_dialog_templates(self):
        for number, style, ex_style, x, y, width, height, caption, controls in DIALOGS:
            with self.subTest(dialog=number):
                dialog = parse_dialog(self.resource(RT_DIALOG, number))
                self.assertEqual((dialog["version"], dialog["signature"]), (1, 0xFFFF))
                self.assertEqual(hex(dialog["style"]), hex(style))
                self.assertEqual(hex(dialog["ex_style"]), hex(ex_style))
                self.assertEqual(dialog["geometry"], (x, y, width, height))
                self.assertEqual((dialog["menu"], dialog["class"], dialog["help"]), ("", "", 0))
                self.assertEqual(dialog["caption"], caption)
                self.assertEqual(dialog["font"], FONT)
                self.assertEqual(len(dialog["controls"]), len(controls))
                for index, (control, expected) in enumerate(zip(dialog["controls"], controls)):
                    with self.subTest(control=index + 1):
                        self.assertEqual(control["item"], expected)
                        self.assertEqual((control["help"], control["extra"]), (0, 0))
                self.assertEqual(dialog["trailing"], b"")

    def test_about_entry_alone_in_its_string_block(self):
        block = Reader(self.resource(RT_STRING, 7))
        strings = []
        for _ in range(16):
            length = block.take("H")
            strings.append(block.data[block.offset:block.offset + 2 * length].decode("utf-16-le"))
            block.offset += 2 * length
        self.assertTrue(block.at_end())
        self.assertEqual(strings, [""] * 5 + [ABOUT_ENTRY] + [""] * 10)  # 96 + 5 = 101

    def test_icon_group_and_images(self):
        group = Reader(self.resource(RT_GROUP_ICON, 128))
        self.assertEqual(group.take("HHH"), (0, 1, len(ICON_IMAGES)))
        for entry, (width, height, colours, bits) in enumerate(ICON_IMAGES, start=1):
            with self.subTest(entry=entry):
                fields = group.take("BBBBHHIH")
                self.assertEqual(fields[:6], (width, height, colours, 0, 1, bits))
                self.assertEqual(fields[7], entry)  # entry n names image n
                image = self.resource(RT_ICON, entry)
                self.assertEqual(fields[6], len(image))
                if entry == 9:
                    self.check_png(image)
                else:
                    self.check_bitmap(image, width, bits)
        self.assertTrue(group.at_end())

    def check_png(self, image):
        self.assertEqual(image[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(image[12:16], b"IHDR")
        width, height, depth, colour_type = struct.unpack(">IIBB", image[16:26])
        self.assertEqual((width, height, depth, colour_type), (256, 256, 8, 6))  # 8-bit RGBA

    def check_bitmap(self, image, size, bits):
        """A device-independent bitmap with its transparency mask: the
        header counts both halves, and the data holds the palette, the
        colours and the mask, and nothing more."""
        header = struct.unpack_from("<IiiHHI", image)
        self.assertEqual(header, (40, size, 2 * size, 1, bits, 0))
        palette = 4 * (1 << bits) if bits <= 8 else 0
        expected = 40 + palette + (row_bytes(size, bits) + row_bytes(size, 1)) * size
        self.assertEqual(len(image), expected)

    def test_version_block(self):
        self.assertIn((RT_VERSION, 1, CHINESE_PRC), self.resources)
        fixed = self.pe.VS_FIXEDFILEINFO
        self.assertEqual(len(fixed), 1)
        for field, value in FIXED_FILE_INFO.items():
            with self.subTest(field=field):
                self.assertEqual(hex(getattr(fixed[0], field)), hex(value))
        self.assertEqual(len(self.pe.FileInfo), 1)
        parts = self.pe.FileInfo[0]
        self.assertEqual([part.Key for part in parts], [b"StringFileInfo", b"VarFileInfo"])
        tables = parts[0].StringTable
        self.assertEqual([table.LangID for table in tables], [b"080404B0"])
        entries = [(key.decode("utf-8"), value.decode("utf-8"))
                   for key, value in tables[0].entries.items()]
        self.assertEqual(entries, VERSION_STRINGS)
        self.assertEqual([var.entry for var in parts[1].Var], [{b"Translation": "0x0804 0x04b0"}])

    def test_manifest(self):
        text = self.resource(RT_MANIFEST, 1, ENGLISH_US).decode("utf-8")
        root = ElementTree.fromstring(text)
        self.assertEqual(root.tag, ASM_V1 + "assembly")
        self.assertEqual(root.attrib, {"manifestVersion": "1.0"})
        parts = list(root)
        self.assertEqual([part.tag for part in parts],
                         [ASM_V1 + "dependency", ASM_V3 + "trustInfo", ASM_V3 + "application"])

        identity = parts[0].findall(f"{ASM_V1}dependentAssembly/{ASM_V1}assemblyIdentity")
        self.assertEqual(len(identity), 1)
        # amd64: the exe is x86-64, and Windows binds a dependency only to
        # the process's own architecture.
        self.assertEqual(identity[0].attrib, {
            "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
            "processorArchitecture": "amd64", "publicKeyToken": "6595b64144ccf1df",
            "language": "*"})

        level = parts[1].findall(
            f"{ASM_V3}security/{ASM_V3}requestedPrivileges/{ASM_V3}requestedExecutionLevel")
        self.assertEqual([element.attrib for element in level],
                         [{"level": "asInvoker", "uiAccess": "false"}])

        dpi = parts[2].findall(f"{ASM_V3}windowsSettings/{WINDOWS_SETTINGS_2005}dpiAware")
        self.assertEqual([element.text for element in dpi], ["true"])

    def test_x86_64_gui_program(self):
        self.assertEqual(self.pe.FILE_HEADER.Machine, 0x8664)
        self.assertEqual(self.pe.OPTIONAL_HEADER.Subsystem, 2)  # Windows GUI

    def test_imports_only_windows_dlls(self):
        names = [entry.dll.decode().lower() for entry in self.pe.DIRECTORY_ENTRY_IMPORT]
        self.assertTrue(names)
        self.assertEqual([name for name in names if name not in WINDOWS_DLLS], [])

    def test_no_time_stamp(self):
        self.assertEqual(self.pe.FILE_HEADER.TimeDateStamp, 0)
        for entry in getattr(self.pe, "DIRECTORY_ENTRY_DEBUG", []):
            self.assertEqual(entry.struct.TimeDateStamp, 0)
        export = getattr(self.pe, "DIRECTORY_ENTRY_EXPORT", None)
        if export:
            self.assertEqual(export.struct.TimeDateStamp, 0)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    ResourceTest.exe = sys.argv.pop()
    unittest.main(verbosity=2)
