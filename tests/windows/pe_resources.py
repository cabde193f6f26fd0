"""A Windows program's resources read back from its file: the header's link time, the
manifest, the version's strings and the icons. Run alone, it prints them:
    python3 pe_resources.py PROGRAM.exe
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class Program:
    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = file.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path} is no Windows program")
        sections, self.timestamp = struct.unpack_from("<xxHI", self.data, pe + 4)
        optional_size = struct.unpack_from("<H", self.data, pe + 20)[0]
        optional = pe + 24
        directories = optional + (112 if self.data[optional:optional + 2] == b"\x0b\x02" else 96)
        self.resource_rva = struct.unpack_from("<I", self.data, directories + 2 * 8)[0]
        self.sections = []
        for index in range(sections):
            at = optional + optional_size + 40 * index
            size, rva, raw_size, raw = struct.unpack_from("<IIII", self.data, at + 8)
            self.sections.append((rva, max(size, raw_size), raw))
        self.resources = {}
        if self.resource_rva:
            self._walk(0, [])

    def _offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"address {rva:#x} in no section")

    def _walk(self, directory, ids):
        base = self._offset(self.resource_rva)
        named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * index)
            if name & 0x80000000:
                length = struct.unpack_from("<H", self.data, base + (name & 0x7FFFFFFF))[0]
                start = base + (name & 0x7FFFFFFF) + 2
                name = self.data[start:start + 2 * length].decode("utf-16-le")
            if target & 0x80000000:
                self._walk(target & 0x7FFFFFFF, ids + [name])
            else:
                rva, size = struct.unpack_from("<II", self.data, base + target)
                start = self._offset(rva)
                # Type, name; the language is left out.
                self.resources[tuple(ids[:2])] = self.data[start:start + size]

    def of_type(self, kind):
        return {key[1]: value for key, value in self.resources.items() if key[0] == kind}

    def manifest(self):
        manifests = list(self.of_type(RT_MANIFEST).values())
        return manifests[0].decode("utf-8") if len(manifests) == 1 else None

    def version_strings(self):
        versions = list(self.of_type(RT_VERSION).values())
        if len(versions) != 1:
            return {}
        strings = {}
        _read_version_block(versions[0], 0, strings)
        return strings

    def icons(self):
        """Each icon of the first icon group: (width, height, picture's bytes)."""
        groups = self.of_type(RT_GROUP_ICON)
        if not groups:
            return []
        group = groups[sorted(groups, key=str)[0]]
        pictures = self.of_type(RT_ICON)
        icons = []
        for index in range(struct.unpack_from("<H", group, 4)[0]):
            width, height = group[6 + 14 * index], group[7 + 14 * index]
            picture_id = struct.unpack_from("<H", group, 6 + 14 * index + 12)[0]
            icons.append((width or 256, height or 256, pictures.get(picture_id, b"")))
        return icons


def _aligned(offset):
    return (offset + 3) & ~3


def _read_version_block(data, at, strings):
    """One block of a VERSIONINFO: its key, a string value when it has one, its children."""
    length, value_length, text = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = _aligned(key_end + 2)
    if text and value_length:
        value = data[value_at:value_at + 2 * value_length].decode("utf-16-le").rstrip("\0")
        strings[key] = value
        child = _aligned(value_at + 2 * value_length)
    else:
        child = _aligned(value_at + value_length)
    while child < end:
        child_length = struct.unpack_from("<H", data, child)[0]
        if child_length == 0:
            break
        _read_version_block(data, child, strings)
        child = _aligned(child + child_length)


def png_size(picture):
    """The width and height of a PNG, or None for another picture."""
    if picture[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack_from(">II", picture, 16)


if __name__ == "__main__":
    program = Program(sys.argv[1])
    print(f"link time: {program.timestamp}")
    print(f"manifest:\n{program.manifest()}")
    for key, value in program.version_strings().items():
        print(f"version {key}: {value}")
    for width, height, picture in program.icons():
        print(f"icon {width}x{height}: {len(picture)} bytes, PNG {png_size(picture)}")
