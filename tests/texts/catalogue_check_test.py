#!/usr/bin/env python3
"""The catalogue check of the build refuses each fault in a catalogue and takes the real ones.

    catalogue_check_test.py COMPILER TEMPLATE CATALOGUE...

Each case changes one entry of a real catalogue in a copy and runs the compiler on it, as the
build does; the fault must be refused with a line that names the text.
"""

import os
import re
import subprocess
import sys
import tempfile


def entry_pattern(context):
    return re.compile(r'(msgctxt "' + re.escape(context) +
                      r'"\nmsgid "[^\n]*"\nmsgstr ")([^\n]*)(")')


def replace_msgstr(context, change):
    def edit(text):
        return entry_pattern(context).sub(lambda m: m.group(1) + change(m.group(2)) + m.group(3),
                                          text, count=1)
    return edit


def replace_msgid(context, dutch):
    def edit(text):
        return re.sub(r'(msgctxt "' + re.escape(context) + r'"\nmsgid ")[^\n]*(")',
                      lambda m: m.group(1) + dutch + m.group(2), text, count=1)
    return edit


def drop_entry(context):
    def edit(text):
        return re.sub(r'#\. [^\n]*\n#\. [^\n]*\nmsgctxt "' + re.escape(context) +
                      r'"\nmsgid "[^\n]*"\nmsgstr "[^\n]*"\n\n?', '', text, count=1)
    return edit


# (what is wrong, the change to the English catalogue, what the refusal must say)
CASES = [
    ('a missing text', drop_entry('scores.heading'), 'lacks "scores.heading"'),
    ('an untranslated text', replace_msgstr('title.prompt', lambda _: ''), 'lacks "title.prompt"'),
    ('a character outside code page 437', replace_msgstr('disk.error', lambda s: s + ' \u20ac'),
     '"disk.error" holds "\u20ac"'),
    ('a control character', replace_msgstr('title.end', lambda s: s + '\\t'),
     '"title.end" holds the control character U+0009'),
    ('a text one character too long', replace_msgstr('target.shot', lambda _: 'Shots: ##'),
     '"target.shot" has 9 characters, its field at most 8'),
    ('a score line off its column', replace_msgstr('scores.own-score', lambda s: s[:-1]),
     '"scores.own-score" has 28 characters, its field exactly 29'),
    ('a number field of another width', replace_msgstr('target.score', lambda _: 'Score:###'),
     '"target.score" has the numeric fields'),
    ('a menu line without its key', replace_msgstr('title.play', lambda _: 'Play Vorkadel'),
     '"title.play" does not begin with "1. "'),
    ('a text the game has not', lambda t: t + '\nmsgctxt "title.extra"\nmsgid "x"\nmsgstr "y"\n',
     '"title.extra" is no text of the game'),
    ('a text twice',
     lambda t: t + '\nmsgctxt "title.end"\nmsgid "9. Einde programma"\nmsgstr "9. Stop"\n',
     '"title.end" twice'),
    ('a stale text, its Dutch changed since', replace_msgid('scores.heading', 'HOOGSTE SCORE'),
     'lacks "scores.heading"'),
    ('a fuzzy text',
     lambda t: t.replace('msgctxt "title.prompt"', '#, fuzzy\nmsgctxt "title.prompt"'),
     'lacks "title.prompt"'),
]


def run(compiler, template, catalogues):
    arguments = [sys.executable, compiler, template, '-'] + [f'{c}={p}' for c, p in catalogues]
    return subprocess.run(arguments, capture_output=True, text=True)


def main(compiler, template, catalogue_arguments):
    catalogues = [given.split('=', 1) for given in catalogue_arguments]
    failures = []
    accepted = run(compiler, template, catalogues)
    if accepted.returncode != 0:
        failures.append(f'the real catalogues are refused: {accepted.stderr}')
    english = dict(catalogues)['en']
    with open(english, encoding='utf-8') as real:
        text = real.read()
    with tempfile.TemporaryDirectory() as folder:
        for what, change, said in CASES:
            changed = change(text)
            if changed == text:
                failures.append(f'{what}: the case changed nothing')
                continue
            path = os.path.join(folder, 'en.po')
            with open(path, 'w', encoding='utf-8') as bad:
                bad.write(changed)
            given = [(code, path if code == 'en' else real) for code, real in catalogues]
            refused = run(compiler, template, given)
            if refused.returncode == 0:
                failures.append(f'{what}: accepted')
            elif said not in refused.stderr:
                failures.append(f'{what}: refused without saying {said!r}: {refused.stderr}')
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
