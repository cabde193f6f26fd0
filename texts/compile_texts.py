#!/usr/bin/env python3
"""Turns the game's text catalogues into a C++ header of code page 437 byte strings.

    compile_texts.py TEMPLATE OUTPUT CODE=CATALOGUE...

The template (vorkadel.pot) names every text: its context, its Dutch words and, in a comment
for the translator, its field: "At most N characters", or "Exactly N characters" where the
layout depends on every column, and "Begins with "X"" where the start is a key. Each catalogue
must translate every text of the template (a fuzzy or stale entry counts as none), in
characters that code page 437 has, within its field, with the numeric field of a picture
("####") as wide as the Dutch one. Any fault is named, and nothing is written. With OUTPUT "-"
the catalogues are only checked.
"""

import os
import re
import string
import sys

PO_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {'"': '"', '\\': '\\', 'n': '\n', 't': '\t'}
AT_MOST = re.compile(r'At most (\d+) characters')
EXACTLY = re.compile(r'Exactly (\d+) characters')
BEGINS_WITH = re.compile(r'Begins with "([^"]+)"')
# A run of "#", with a point before "#" belonging to it, as printFormatted reads a picture.
NUMERIC_FIELD = re.compile(r'#+(?:\.#+)?|\.#+')


class CatalogueError(Exception):
    pass


def unescape(text, where):
    out = []
    i = 0
    while i < len(text):
        if text[i] == '\\':
            if i + 1 >= len(text) or text[i + 1] not in ESCAPES:
                raise CatalogueError(f'{where}: an escape that PO does not know')
            out.append(ESCAPES[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return ''.join(out)


class Entry:
    def __init__(self, line):
        self.line = line
        self.context = None
        self.msgid = None
        self.msgstr = None
        self.notes = []
        self.fuzzy = False


def read_po(path):
    """The entries of a PO file, in order, the header entry left out."""
    try:
        with open(path, encoding='utf-8') as po:
            lines = po.read().splitlines()
    except (OSError, UnicodeDecodeError) as error:
        raise CatalogueError(f'{path}: cannot be read as UTF-8 ({error})')
    entries = [Entry(1)]
    keyword = None
    for number, raw in enumerate(lines, 1):
        where = f'{path}:{number}'
        line = raw.strip()
        if not line or line.startswith('#~'):
            continue
        starts_entry = line.startswith('#') or re.match(r'msg(ctxt|id)\b', line)
        if starts_entry and entries[-1].msgstr is not None:
            entries.append(Entry(number))
            keyword = None
        entry = entries[-1]
        if line.startswith('#.'):
            entry.notes.append(line[2:].strip())
        elif line.startswith('#,'):
            entry.fuzzy = entry.fuzzy or 'fuzzy' in [flag.strip() for flag in line[2:].split(',')]
        elif line.startswith('#'):
            continue
        elif match := re.match(r'(msgctxt|msgid|msgstr)\s+(".*")$', line):
            keyword = 'context' if match.group(1) == 'msgctxt' else match.group(1)
            if getattr(entry, keyword) is not None:
                raise CatalogueError(f'{where}: a second {match.group(1)} in one entry')
            quoted = PO_STRING.fullmatch(match.group(2))
            if quoted is None:
                raise CatalogueError(f'{where}: not a PO string')
            setattr(entry, keyword, unescape(quoted.group(1), where))
        elif (quoted := PO_STRING.fullmatch(line)) and keyword:
            setattr(entry, keyword, getattr(entry, keyword) + unescape(quoted.group(1), where))
        else:
            raise CatalogueError(f'{where}: not a line of a PO file')
    for entry in entries:
        if entry.msgid is not None and entry.msgstr is None:
            raise CatalogueError(f'{path}:{entry.line}: an entry without msgstr')
    return [entry for entry in entries if entry.msgid]


class Field:
    def __init__(self, entry, path):
        notes = ' '.join(entry.notes)
        at_most = AT_MOST.search(notes)
        exactly = EXACTLY.search(notes)
        if (at_most is None) == (exactly is None):
            raise CatalogueError(
                f'{path}:{entry.line}: "{entry.context}" needs "At most N characters" or '
                '"Exactly N characters" in its comment')
        self.width = int((at_most or exactly).group(1))
        self.exact = exactly is not None
        begins = BEGINS_WITH.search(notes)
        self.begins = begins.group(1) if begins else ''
        self.numbers = numeric_fields(entry.msgid)

    def fault(self, text):
        if self.exact and len(text) != self.width:
            return f'has {len(text)} characters, its field exactly {self.width}'
        if len(text) > self.width:
            return f'has {len(text)} characters, its field at most {self.width}'
        if not text.startswith(self.begins):
            return f'does not begin with "{self.begins}"'
        numbers = numeric_fields(text)
        widths = [field for _, field in numbers]
        dutch_widths = [field for _, field in self.numbers]
        if widths != dutch_widths:
            return f'has the numeric fields {widths}, not {dutch_widths}'
        if self.exact and numbers != self.numbers:
            return 'has its numeric field in another column than the Dutch text'
        return None


def numeric_fields(text):
    return [(match.start(), match.group()) for match in NUMERIC_FIELD.finditer(text)]


def cp437_fault(text):
    for character in text:
        if character < ' ' or character == '\x7f':
            return f'holds the control character U+{ord(character):04X}'
        try:
            character.encode('cp437')
        except UnicodeEncodeError:
            return f'holds "{character}" (U+{ord(character):04X}), which code page 437 lacks'
    return None


def read_template(path):
    template = read_po(path)
    fields = {}
    for entry in template:
        if entry.context in fields:
            raise CatalogueError(f'{path}:{entry.line}: "{entry.context}" twice')
        if not re.fullmatch(r'[a-z]+(?:[.-][a-z0-9]+)*', entry.context or ''):
            raise CatalogueError(f'{path}:{entry.line}: a context of lower-case words is needed')
        fields[entry.context] = Field(entry, path)
    return template, fields


def check_catalogue(path, template, fields):
    """The catalogue's texts by context, in code page 437 bytes; the faults found."""
    faults = []
    texts = {}
    seen = set()
    refused = set()
    dutch = {entry.context: entry.msgid for entry in template}
    for entry in read_po(path):
        where = f'{path}:{entry.line}'
        if entry.context not in fields:
            faults.append(f'{where}: "{entry.context}" is no text of the game')
            continue
        if entry.context in seen:
            faults.append(f'{where}: "{entry.context}" twice')
            continue
        seen.add(entry.context)
        if entry.fuzzy or entry.msgid != dutch[entry.context] or not entry.msgstr:
            continue
        fault = cp437_fault(entry.msgstr) or fields[entry.context].fault(entry.msgstr)
        if fault:
            faults.append(f'{where}: "{entry.context}" {fault}')
            refused.add(entry.context)
        else:
            texts[entry.context] = entry.msgstr.encode('cp437')
    for entry in template:
        if entry.context not in texts and entry.context not in refused:
            faults.append(f'{path}: lacks "{entry.context}" (or its entry is fuzzy or stale)')
    return texts, faults


def identifier(context):
    return ''.join(part[:1].upper() + part[1:] for part in re.split(r'[.-]', context))


def cpp_string(data):
    out = ''
    after_escape = False
    for byte in data:
        character = chr(byte)
        if 32 <= byte < 127 and character not in '"\\':
            # A hex digit after an escape would be read into it: the literal is closed first.
            if after_escape and character in string.hexdigits:
                out += '" "'
            out += character
            after_escape = False
        else:
            out += f'\\x{byte:02X}'
            after_escape = True
    return f'"{out}"'


def header(template, codes, catalogues):
    names = [identifier(entry.context) for entry in template]
    lines = [
        '#pragma once',
        '// Made by texts/compile_texts.py from the catalogues of texts/; edit those instead.',
        '',
        '#include <array>',
        '#include <cstddef>',
        '#include <cstdint>',
        '#include <string_view>',
        '',
        '#include "platform/core/language.h"',
        '',
        'namespace vorkadel {',
        '',
        '// Every text of the game, by its context in the catalogues.',
        'enum class TextId : std::uint8_t {',
    ]
    lines += [f'  {name},  // {entry.context}' for name, entry in zip(names, template)]
    lines += ['};', '', f'inline constexpr std::size_t TEXT_COUNT = {len(names)};', '']
    lines.append(f'static_assert(LANGUAGE_CODES.size() == {len(codes)});')
    for index, code in enumerate(codes):
        lines.append(f'static_assert(LANGUAGE_CODES[{index}] == "{code}");')
    lines += ['', '// The texts in code page 437, by language, then by TextId.',
              'inline constexpr std::array<std::array<std::string_view, TEXT_COUNT>, '
              f'{len(codes)}> GAME_TEXTS{{{{']
    for code in codes:
        lines.append(f'    {{{{  // {code}')
        for entry in template:
            lines.append(f'        {cpp_string(catalogues[code][entry.context])},')
        lines.append('    }},')
    lines += ['}};', '', '}  // namespace vorkadel', '']
    return '\n'.join(lines)


def main(arguments):
    if len(arguments) < 3 or any('=' not in given for given in arguments[2:]):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    template_path, output = arguments[0], arguments[1]
    try:
        template, fields = read_template(template_path)
        codes = []
        catalogues = {}
        faults = []
        for given in arguments[2:]:
            code, path = given.split('=', 1)
            codes.append(code)
            catalogues[code], found = check_catalogue(path, template, fields)
            faults += found
    except CatalogueError as error:
        faults = [str(error)]
    if faults:
        for fault in faults:
            print(f'compile_texts: {fault}', file=sys.stderr)
        return 1
    if output != '-':
        text = header(template, codes, catalogues)
        try:
            with open(output, encoding='ascii') as existing:
                if existing.read() == text:
                    return 0
        except OSError:
            pass
        os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
        with open(output, 'w', encoding='ascii') as made:
            made.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
