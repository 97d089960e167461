#!/usr/bin/env python3
"""The translation catalogues of every language in res/po/LINGUAS are complete and
sound: selvane-date's messages (selvane-date/po/LANG.po), the desktop entry's and the
AppStream metadata's (res/po/LANG.po) and the window's (res/translations/selvane_LANG.ts).
Each fault is one line naming the file, the message and the rule; the status is 1 when
there is any. Clashes of accelerator letters that the English has too are listed
without failing.

The formats are read here, strictly, with the standard library only: a line this
reader does not understand is a fault too, as msgfmt or lrelease may read it another
way."""

import argparse
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

NO_BREAK_SPACES = "\u00a0\u202f"
# %1..%9 of QString::arg (with L for a localised number) and Qt's %n of plurals.
QT_PLACEHOLDER = re.compile(r"%L?[1-9n]")
PRINTF_PLACEHOLDER = re.compile(r"%(?:\d+\$)?[-+ #0']*(?:\*|\d+)?(?:\.(?:\*|\d+))?"
                                r"(?:hh|h|ll|l|L|q|j|z|t)?[diouxXeEfFgGaAcspn%]")
# Pairs that a translation closes wherever its source does.
BRACKETS = [("(", ")"), ("[", "]"), ("«", "»"), ("„", "“")]
# The help texts are wrapped to this many columns.
HELP_COLUMNS = 79


class Fault:
    def __init__(self, path, line, message, rule, detail, enforced=True):
        self.path, self.line, self.message = path, line, message
        self.rule, self.detail, self.enforced = rule, detail, enforced

    def __str__(self):
        shown = self.message.replace("\n", "\\n")
        if len(shown) > 60:
            shown = shown[:57] + "..."
        about = f" \"{shown}\":" if shown else ""
        return f"{self.path}:{self.line}: {self.rule}:{about} {self.detail}"


class Entry:
    """One message: its context, source (and plural source), translations (one per
    plural form), where it starts and what marks it unfinished."""

    def __init__(self, line):
        self.line = line
        self.context = None
        self.source = None
        self.plural = None
        self.translations = []
        self.comment = None  # a .ts disambiguation
        self.flags = set()
        self.state = None  # why the entry does not count: fuzzy, obsolete, unfinished...
        self.numerus = False


# --- gettext ----------------------------------------------------------------------

PO_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a"}


class ReadError(Exception):
    def __init__(self, line, detail):
        super().__init__(detail)
        self.line = line


def po_string(text, number):
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ReadError(number, f"not a quoted string: {text}")
    body, out, i = text[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c == '"':
            raise ReadError(number, "an unescaped quote inside a string")
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in PO_ESCAPES:
                raise ReadError(number, f"an unknown escape in {text}")
            out.append(PO_ESCAPES[body[i + 1]])
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


PO_KEYWORD = re.compile(r"^(msgctxt|msgid|msgid_plural|msgstr(?:\[(\d)\])?)\s+(\".*\")$")


def read_po(text):
    """The entries of a PO file, the header first (source "")."""
    entries, entry, field, obsolete = [], None, None, False

    def finish():
        nonlocal entry, field, obsolete
        if entry is not None:
            if entry.source is None:
                raise ReadError(entry.line, "an entry without a msgid")
            if obsolete:
                entry.state = "obsolete"
            entries.append(entry)
        entry, field, obsolete = None, None, False

    for number, raw in enumerate(text.split("\n"), 1):
        line = raw.rstrip("\r")
        if not line.strip():
            finish()
            continue
        if line.startswith("#~"):
            line = line[2:].strip()
            if entry is None:
                entry = Entry(number)
            obsolete = True
            if not line or line.startswith("#"):
                continue
        elif line.startswith("#"):
            if entry is not None and entry.source is not None:
                finish()  # comments open the next entry
            if entry is None:
                entry = Entry(number)
            if line.startswith("#,"):
                entry.flags.update(flag.strip() for flag in line[2:].split(","))
            continue
        if entry is None:
            entry = Entry(number)
        if line.startswith('"'):
            if field is None:
                raise ReadError(number, "a string that continues nothing")
            value = po_string(line, number)
            kind, index = field
            if kind == "msgctxt":
                entry.context += value
            elif kind == "msgid":
                entry.source += value
            elif kind == "msgid_plural":
                entry.plural += value
            else:
                entry.translations[index] += value
            continue
        match = PO_KEYWORD.match(line)
        if not match:
            raise ReadError(number, f"not a line of a PO file: {line}")
        keyword, index, value = match.group(1), match.group(2), po_string(match.group(3), number)
        if keyword == "msgctxt" or (keyword == "msgid" and entry.source is not None):
            if entry.source is not None:
                finish()
                entry = Entry(number)
        if keyword == "msgctxt":
            entry.context = value
            field = ("msgctxt", None)
        elif keyword == "msgid":
            entry.source = value
            field = ("msgid", None)
        elif keyword == "msgid_plural":
            entry.plural = value
            field = ("msgid_plural", None)
        else:
            position = 0 if index is None else int(index)
            if (index is None) != (entry.plural is None) or position != len(entry.translations):
                raise ReadError(number, f"{keyword} out of order")
            entry.translations.append(value)
            field = ("msgstr", position)
    finish()
    for e in entries:
        if e.state is None and not e.translations:
            raise ReadError(e.line, "a msgid without a msgstr")
    return entries


def po_header(entries):
    for entry in entries:
        if entry.source == "" and entry.context is None:
            fields = {}
            for line in entry.translations[0].split("\n") if entry.translations else []:
                name, _, value = line.partition(":")
                if value:
                    fields[name.strip()] = value.strip()
            return entry, fields
    return None, {}


# --- Qt Linguist ------------------------------------------------------------------


def read_ts(text):
    """The language and the entries of a .ts file; each entry's context is its
    <context>'s name."""
    # ElementTree gives no line numbers: each <message> is found again in the text,
    # in order, for the report.
    starts = [text.count("\n", 0, m.start()) + 1 for m in re.finditer(r"<message[\s>]", text)]
    try:
        root = ElementTree.fromstring(text.encode("utf-8"))
    except ElementTree.ParseError as error:
        raise ReadError(error.position[0], f"not well-formed XML: {error}")
    if root.tag != "TS":
        raise ReadError(1, "the root element is not <TS>")
    entries, index = [], 0
    for context in root:
        if context.tag != "context":
            raise ReadError(1, f"<{context.tag}> where a <context> belongs")
        name = context.findtext("name")
        for message in context.findall("message"):
            entry = Entry(starts[index] if index < len(starts) else 1)
            index += 1
            entry.context = name
            entry.source = message.findtext("source")
            entry.comment = message.findtext("comment")
            entry.numerus = message.get("numerus") == "yes"
            translation = message.find("translation")
            if entry.source is None or translation is None:
                raise ReadError(entry.line, "a <message> without <source> or <translation>")
            entry.state = translation.get("type")
            if entry.numerus:
                entry.translations = [form.text or "" for form in translation.findall("numerusform")]
            else:
                entry.translations = [translation.text or ""]
            entries.append(entry)
    return root.get("language"), entries


# --- the rules --------------------------------------------------------------------


def placeholders(text, printf):
    found = QT_PLACEHOLDER.findall(text)
    if printf:
        found += [m.group(0) for m in PRINTF_PLACEHOLDER.finditer(text) if m.group(0) != "%%"]
    return found


def printf_sequence(text):
    """printf's directives without a position ($) are taken in order: the translation
    must keep their order and number."""
    return [m.group(0) for m in PRINTF_PLACEHOLDER.finditer(text) if m.group(0) != "%%" and "$" not in m.group(0)]


def accelerators(text):
    """The letters after a single '&': '&&' is an ampersand, and so is one before a
    space or at the end (Allison & McEwen)."""
    return [m.group(1) for m in re.finditer(r"&([^\s&])", text.replace("&&", ""))]


def french_typography(text):
    """The faults of French punctuation in prose: before : ; ? ! and inside « » a
    no-break space. A mark followed by anything but a space, a line's end or a closing
    bracket is no prose (24:39:35, %1:%2, https://, +hh:mm), nor one in quotes (':'),
    nor any in a text without a space (a keyword list, Mars;calendrier;)."""
    faults = []
    if not re.search(r"[ \u00a0\u202f]", text):
        return faults
    for m in re.finditer(r"[:;?!]", text):
        i, mark = m.start(), m.group(0)
        after = text[i + 1:i + 2]
        if after not in ("", " ", "\n", ")", "»", '"') and after not in NO_BREAK_SPACES:
            continue
        before = text[i - 1] if i > 0 else ""
        if before in ("'", '"'):
            continue
        if before == " ":
            faults.append(f"a plain space before '{mark}'; French takes a no-break space (U+00A0 or U+202F)")
        elif before in NO_BREAK_SPACES:
            if i > 1 and text[i - 2].isspace():
                faults.append(f"two spaces before '{mark}'")
        elif before not in ("?", "!"):
            faults.append(f"no space before '{mark}'; French takes a no-break space (U+00A0 or U+202F)")
    for m in re.finditer("«(.?)", text):
        if m.group(1) not in NO_BREAK_SPACES:
            faults.append("no no-break space after '«'")
    for m in re.finditer("(.?)»", text):
        if m.start() == 0 or m.group(1) not in NO_BREAK_SPACES:
            faults.append("no no-break space before '»'")
    return faults


def space_before_marks(text, marks):
    """Marks of prose (followed by a space, a line's end or a closing bracket) that a
    space comes before, where the language puts none."""
    found = []
    for m in re.finditer(f"[ {NO_BREAK_SPACES}]([{re.escape(marks)}])(?=$|[\\s)\"])", text):
        found.append(f"a space before '{m.group(1)}'")
    return found


def check_entries(path, language, entries, expected_plurals, template=None, ts=False):
    faults = []

    def fault(entry, rule, detail, enforced=True):
        faults.append(Fault(path, entry.line, entry.source, rule, detail, enforced))

    seen = {}
    for entry in entries:
        if entry.source == "" and entry.context is None and not entry.numerus and entry.comment is None:
            if "fuzzy" in entry.flags:
                fault(entry, "fuzzy", "the header is marked fuzzy")
            continue  # the PO header
        if entry.state is not None:
            what = {"obsolete": "obsolete (#~ or type=\"obsolete\"): delete it",
                    "vanished": "vanished from the sources: delete it",
                    "unfinished": "unfinished: translate it and drop the mark"}.get(
                        entry.state, f"of type \"{entry.state}\"")
            fault(entry, entry.state, what)
            continue
        if "fuzzy" in entry.flags:
            fault(entry, "fuzzy", "marked fuzzy: check the translation and drop the mark")
        if any(not t for t in entry.translations) or not entry.translations:
            fault(entry, "untranslated", "a translation is empty")
            continue
        if expected_plurals is not None and (entry.plural is not None or entry.numerus):
            if len(entry.translations) != expected_plurals:
                fault(entry, "plural-forms",
                      f"{len(entry.translations)} plural forms where the language has {expected_plurals}")

        key = (entry.context, entry.source, entry.comment)
        if key in seen and seen[key][0] != entry.translations:
            fault(entry, "inconsistent", f"translated otherwise at line {seen[key][1]}")
        seen.setdefault(key, (entry.translations, entry.line))

        printf = "c-format" in entry.flags
        sources = [entry.source] if entry.plural is None else [entry.source, entry.plural]
        for form, translation in enumerate(entry.translations):
            label = f"form {form}: " if len(entry.translations) > 1 else ""
            # The first form answers the singular source, the others the plural one;
            # none may invent a placeholder.
            source = sources[min(form, len(sources) - 1)]
            wanted = placeholders(source, printf)
            got = placeholders(translation, printf)
            allowed = set().union(*(placeholders(s, printf) for s in sources))
            if entry.numerus:
                allowed.add("%n")
            invented = sorted(set(got) - allowed)
            if invented:
                fault(entry, "placeholders", f"{label}{', '.join(invented)} not in the source")
            missing = sorted(set(wanted) - set(got))
            if missing:
                fault(entry, "placeholders", f"{label}{', '.join(missing)} of the source not used")
            if printf and printf_sequence(translation) != printf_sequence(source):
                fault(entry, "placeholders",
                      f"{label}the printf directives differ from the source's in order or number")
            check_text(entry, source, translation, language, ts, label, fault)
    if template is not None:
        have = {(e.context, e.source) for e in entries if e.state is None}
        for entry in template:
            if entry.source == "" and entry.context is None:
                continue
            if (entry.context, entry.source) not in have:
                fault(entry, "missing", "in the template, not in the catalogue (msgmerge it)")
        known = {(e.context, e.source) for e in template}
        for entry in entries:
            if entry.state is None and entry.source and (entry.context, entry.source) not in known:
                fault(entry, "stale", "not in the template: the sources no longer have it")
    return faults


def check_text(entry, source, translation, language, ts, label, fault):
    for edge, name in ((str.endswith, "ending"), (str.startswith, "starting")):
        if edge(source, "\n") != edge(translation, "\n"):
            fault(entry, "newline", f"{label}the source and the translation differ in {name} with a newline")
    if source.strip(" ") == source and translation.strip(" ") != translation:
        fault(entry, "spaces", f"{label}a space at the translation's edge that the source does not have")
    if source.strip(" ") != source and (source.startswith(" ") != translation.startswith(" ")
                                        or source.endswith(" ") != translation.endswith(" ")):
        fault(entry, "spaces", f"{label}the source's space at its edge is not kept")
    if "\n" in source.rstrip("\n") and all(len(l) <= HELP_COLUMNS for l in source.split("\n")):
        for number, line in enumerate(translation.split("\n"), 1):
            if len(line) > HELP_COLUMNS:
                fault(entry, "columns",
                      f"{label}line {number} of the translation is {len(line)} columns, more than {HELP_COLUMNS}")
    if ts:  # in gettext's messages an '&' is an ampersand
        keys = accelerators(source)
        if len(keys) == 1 and len(accelerators(translation)) != 1:
            fault(entry, "accelerator", f"{label}the source has one '&' accelerator, the translation "
                  f"{len(accelerators(translation))}")
        elif not keys and accelerators(translation):
            fault(entry, "accelerator", f"{label}an '&' accelerator the source does not have")
    for opening, closing in BRACKETS:
        if source.count(opening) == source.count(closing) and translation.count(opening) != translation.count(closing):
            fault(entry, "brackets", f"{label}'{opening}' and '{closing}' unpaired in the translation")
    if language == "es":
        for opening, closing in (("¿", "?"), ("¡", "!")):
            ends = len(re.findall(f"\\{closing}(?=$|[\\s)\"»])", translation))
            if translation.count(opening) != ends:
                fault(entry, "brackets", f"{label}Spanish opens each '{closing}' with '{opening}'")
    keyword_list = re.fullmatch(r"[^ ;]+(;[^ ;]+)*;", source)
    if keyword_list and not translation.endswith(";"):
        fault(entry, "list", f"{label}a list ending in ';' (as a desktop entry's Keywords) whose translation does not")
    if language == "fr" and not keyword_list:
        for detail in french_typography(translation):
            fault(entry, "french-typography", label + detail)
    # French spaces only its high marks; no language here spaces a comma or a full stop.
    for detail in space_before_marks(translation, ",." if language == "fr" else ",.:;?!"):
        fault(entry, "punctuation", label + detail)


# Contexts whose texts share one menu: the window's menu is its own commands and the
# two that the dialog appends from its string table.
ACCELERATOR_GROUPS = {"StringTable": "SystemMenu"}


def accelerator_clashes(path, entries):
    """Two translations of one context (or one menu) that share an accelerator letter
    where their sources do not: one key would reach only one of them."""
    faults = []
    by_context = {}
    for entry in entries:
        if entry.state is None and entry.translations:
            source_keys = accelerators(entry.source)
            keys = accelerators(entry.translations[0])
            if len(source_keys) == 1 and len(keys) == 1 and keys[0]:
                by_context.setdefault(ACCELERATOR_GROUPS.get(entry.context, entry.context), []).append(
                    (entry, source_keys[0].casefold(), keys[0].casefold()))
    for context, items in by_context.items():
        for i, (a, source_a, key_a) in enumerate(items):
            for b, source_b, key_b in items[i + 1:]:
                if key_a == key_b:
                    shared = source_a == source_b
                    detail = (f"shares the accelerator '{key_a}' with \"{a.source}\" (line {a.line}) in {context}"
                              + (", as the English does" if shared else ""))
                    faults.append(Fault(path, b.line, b.source, "accelerator-clash", detail, enforced=not shared))
    return faults


def plural_count(header, path, faults):
    forms = header.get("Plural-Forms", "")
    match = re.search(r"nplurals\s*=\s*(\d+)", forms)
    if not match:
        faults.append(Fault(path, 1, "", "header", "no Plural-Forms with nplurals"))
        return None
    return int(match.group(1))


# The numerus forms lrelease expects of the languages here; another language's go unchecked.
QT_PLURALS = {"de": 2, "fr": 2, "es": 2}


def check_po_text(path, language, text, template_text=None, plural_rules=None):
    """The faults of one PO file. plural_rules, shared by the calls for every
    catalogue, holds each language's first Plural-Forms: the others must agree, as
    one language counts the same way in every catalogue."""
    try:
        entries = read_po(text)
        template = read_po(template_text) if template_text is not None else None
    except ReadError as error:
        return [Fault(path, error.line, "", "format", str(error))]
    faults = []
    header_entry, header = po_header(entries)
    if header_entry is None:
        return [Fault(path, 1, "", "header", "no header entry")]
    if header.get("Language") != language:
        faults.append(Fault(path, header_entry.line, "", "header",
                            f"Language is {header.get('Language')!r}, the file is {language!r}'s"))
    if "charset=UTF-8" not in header.get("Content-Type", ""):
        faults.append(Fault(path, header_entry.line, "", "header", "the charset is not UTF-8"))
    plurals = plural_count(header, path, faults)
    if plural_rules is not None and "Plural-Forms" in header:
        rule = re.sub(r"\s+", "", header["Plural-Forms"]).rstrip(";")
        first = plural_rules.setdefault(language, (path, rule))
        if first[1] != rule:
            faults.append(Fault(path, header_entry.line, "", "header",
                                f"Plural-Forms {header['Plural-Forms']!r} differs from {first[0]}'s"))
    faults += check_entries(path, language, entries, plurals, template)
    return faults


def check_ts_text(path, language, text):
    try:
        declared, entries = read_ts(text)
    except ReadError as error:
        return [Fault(path, error.line, "", "format", str(error))]
    faults = []
    if declared != language:
        faults.append(Fault(path, 1, "", "header", f"language is {declared!r}, the file is {language!r}'s"))
    faults += check_entries(path, language, entries, QT_PLURALS.get(language), ts=True)
    faults += accelerator_clashes(path, entries)
    return faults


def catalogues(source_dir):
    """Each language's catalogues: (path, language, kind, template)."""
    linguas = source_dir / "res" / "po" / "LINGUAS"
    if not linguas.exists():
        sys.exit(f"{linguas}: no list of languages")
    languages = [l.strip() for l in linguas.read_text(encoding="utf-8").splitlines()
                 if l.strip() and not l.startswith("#")]
    for language in languages:
        yield source_dir / "selvane-date" / "po" / f"{language}.po", language, "po", \
            source_dir / "selvane-date" / "po" / "selvane-date.pot"
        yield source_dir / "res" / "po" / f"{language}.po", language, "po", \
            source_dir / "res" / "po" / "selvane-desktop.pot"
        yield source_dir / "res" / "translations" / f"selvane_{language}.ts", language, "ts", None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source_dir", type=Path, help="the project's source directory")
    arguments = parser.parse_args()
    faults, count, plural_rules = [], 0, {}
    for path, language, kind, template in catalogues(arguments.source_dir):
        shown = str(path.relative_to(arguments.source_dir))
        if not path.exists():
            faults.append(Fault(shown, 0, "", "missing-catalogue", f"the language {language} has no {kind} catalogue"))
            continue
        count += 1
        text = path.read_text(encoding="utf-8")
        if kind == "po":
            template_text = template.read_text(encoding="utf-8") if template.exists() else None
            faults += check_po_text(shown, language, text, template_text, plural_rules)
        else:
            faults += check_ts_text(shown, language, text)
    failing = [f for f in faults if f.enforced]
    for fault in faults:
        print(("" if fault.enforced else "note: ") + str(fault))
    print(f"{count} catalogues, {len(failing)} faults")
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
