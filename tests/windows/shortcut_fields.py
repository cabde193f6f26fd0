"""Prints the target, working folder, arguments and icon of a Windows shortcut (.lnk), one
"name: value" line each, from its link information and string data.
Argument: the .lnk file."""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON, IS_UNICODE = 0x10, 0x20, 0x40, 0x80

data = open(sys.argv[1], "rb").read()
if data[:4] != b"\x4c\x00\x00\x00":
    sys.exit(f"{sys.argv[1]}: no shortcut")
flags = struct.unpack_from("<I", data, 0x14)[0]
at = 0x4C
if flags & HAS_ID_LIST:
    at += 2 + struct.unpack_from("<H", data, at)[0]
target = ""
if flags & HAS_LINK_INFO:
    size, header, _, _, local = struct.unpack_from("<IIIII", data, at)
    if header >= 0x24:
        unicode_at = at + struct.unpack_from("<I", data, at + 28)[0]
        end = unicode_at
        while data[end:end + 2] != b"\x00\x00":
            end += 2
        target = data[unicode_at:end].decode("utf-16-le")
    else:
        target = data[at + local:data.index(b"\x00", at + local)].decode("cp1252")
    at += size
fields = {"target": target}
for flag, name in [(HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative"),
                   (HAS_WORKING_DIR, "working"), (HAS_ARGUMENTS, "arguments"),
                   (HAS_ICON, "icon")]:
    if flags & flag:
        count = struct.unpack_from("<H", data, at)[0]
        width = 2 if flags & IS_UNICODE else 1
        text = data[at + 2:at + 2 + count * width]
        fields[name] = text.decode("utf-16-le" if width == 2 else "cp1252").rstrip("\x00")
        at += 2 + count * width
for name in ["target", "working", "arguments", "icon"]:
    print(f"{name}: {fields.get(name, '')}")
