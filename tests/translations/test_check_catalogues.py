"""The catalogue checker finds each fault in a small catalogue that has only that
fault, and passes a catalogue whose tricky texts are sound."""

import unittest

import check_catalogues as checker

PO_HEADER = '''msgid ""
msgstr ""
"Language: {language}\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\\n"

'''


def po(body, language="fr"):
    return PO_HEADER.format(language=language) + body


def ts(messages, language="fr", context="Dialog"):
    return (f'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="{language}">\n'
            f"<context>\n    <name>{context}</name>\n{messages}</context>\n</TS>\n")


def message(source, translation, attributes=""):
    return (f"    <message>\n        <source>{source}</source>\n"
            f"        <translation{attributes}>{translation}</translation>\n    </message>\n")


NBSP = "\u00a0"

# Each case: its name, the catalogue (po or ts), its text, the rule that must fail
# (None: the catalogue is sound) and, for gettext, the template.
CASES = [
    ("sound po: times, options, URLs, %1:%2, keyword lists, quotes", "po", po(
        f'msgid "%1: %2"\nmsgstr "%1{NBSP}: %2"\n\n'
        f'msgid "hour 24 is only 24:00:00; see https://example.org/a?b=c"\n'
        f'msgstr "l\'heure 24 vaut 24:00:00{NBSP}; voir https://example.org/a?b=c"\n\n'
        'msgid "Mars;calendar;"\nmsgstr "Mars;calendrier;"\n\n'
        'msgid "without \'-\' and \':\'"\nmsgstr "sans \'-\' ni \':\'"\n\n'
        f'msgid "Why? \\"Done!\\""\nmsgstr "Pourquoi{NBSP}? «{NBSP}Fini{NBSP}!{NBSP}»"\n\n'
        'msgid "%1 line"\nmsgid_plural "%1 lines"\nmsgstr[0] "%1 ligne"\nmsgstr[1] "%1 lignes"\n'), None),
    ("sound ts: accelerators, %n, entities", "ts", ts(
        message("&amp;Now", "Mainte&amp;nant") + message("&amp;Orbits", "&amp;Orbites")
        + message("Allison &amp; McEwen", "Allison &amp; McEwen")
        + message("Fish &amp;&amp; chips", "Poisson &amp;&amp; frites")
        + message("Moment&#xa0;:", "Moment&#xa0;:")
        + '    <message numerus="yes">\n        <source>%n sol(s)</source>\n        <translation>'
        '<numerusform>%n sol</numerusform><numerusform>%n sols</numerusform></translation>\n    </message>\n'),
        None),
    ("empty msgstr", "po", po('msgid "Month"\nmsgstr ""\n'), "untranslated"),
    ("empty plural form", "po", po('msgid "%1 line"\nmsgid_plural "%1 lines"\nmsgstr[0] "%1 ligne"\n'
                                   'msgstr[1] ""\n'), "untranslated"),
    ("fuzzy", "po", po('#, fuzzy\nmsgid "Month"\nmsgstr "Mois"\n'), "fuzzy"),
    ("obsolete #~", "po", po('#~ msgid "Month"\n#~ msgstr "Mois"\n'), "obsolete"),
    ("unfinished", "ts", ts(message("Month", "Mois", ' type="unfinished"')), "unfinished"),
    ("vanished", "ts", ts(message("Month", "Mois", ' type="vanished"')), "vanished"),
    ("obsolete ts", "ts", ts(message("Month", "Mois", ' type="obsolete"')), "obsolete"),
    ("empty translation ts", "ts", ts(message("Month", "")), "untranslated"),
    ("placeholder dropped", "po", po('msgid "%1 is %2"\nmsgstr "%1 est"\n'), "placeholders"),
    ("placeholder invented", "po", po('msgid "%1 is late"\nmsgstr "%1 est %2"\n'), "placeholders"),
    ("placeholder of the singular dropped", "po", po(
        'msgid "%1 line"\nmsgid_plural "%1 lines"\nmsgstr[0] "une ligne"\nmsgstr[1] "%1 lignes"\n'), "placeholders"),
    ("%n dropped from a numerus form", "ts", ts(
        '    <message numerus="yes">\n        <source>%n sol(s)</source>\n        <translation>'
        '<numerusform>un sol</numerusform><numerusform>%n sols</numerusform></translation>\n    </message>\n'),
     "placeholders"),
    ("placeholder of the plural dropped", "po", po(
        'msgid "%1 line"\nmsgid_plural "%1 lines"\nmsgstr[0] "%1 ligne"\nmsgstr[1] "lignes"\n'), "placeholders"),
    ("printf form changed", "po", po('#, c-format\nmsgid "%s of %d"\nmsgstr "%d de %s%s"\n'), "placeholders"),
    ("%n invented outside plurals", "ts", ts(message("Sols", "%n sols")), "placeholders"),
    ("too few plural forms", "po", po('msgid "%1 line"\nmsgid_plural "%1 lines"\nmsgstr[0] "%1 lignes"\n'),
     "plural-forms"),
    ("accelerator lost", "ts", ts(message("&amp;Close", "Fermer")), "accelerator"),
    ("two accelerators", "ts", ts(message("&amp;Close", "&amp;Fer&amp;mer")), "accelerator"),
    ("accelerator invented", "ts", ts(message("Close", "&amp;Fermer")), "accelerator"),
    ("accelerator on a space", "ts", ts(message("&amp;Close all", "Fermer &amp; tout")), "accelerator"),
    ("accelerators clash where the English does not", "ts",
     ts(message("&amp;Move", "&amp;Déplacer") + message("&amp;Day", "&amp;Date")), "accelerator-clash"),
    ("accelerators clash across the contexts of one menu", "ts",
     ts(message("&amp;Move", "&amp;Déplacer"), context="SystemMenu").replace(
         "</TS>", "<context>\n    <name>StringTable</name>\n" + message("&amp;About", "&amp;De") + "</context>\n</TS>"),
     "accelerator-clash"),
    ("final newline lost", "po", po('msgid "Examples:\\n"\nmsgstr "Exemples\u00a0:"\n'), "newline"),
    ("newline invented", "ts", ts(message("Month", "Mois\n")), "newline"),
    ("help line over 79 columns", "po", po(
        'msgid ""\n"Exit status: 0 done\\n"\n"and so on\\n"\n'
        'msgstr ""\n"Code de retour\u00a0: 0 terminé\\n"\n"' + "é" * 80 + '\\n"\n'), "columns"),
    ("space lost at an edge", "po", po('msgid "%1 or "\nmsgstr "%1 ou"\n'), "spaces"),
    ("plain space before ;", "po", po('msgid "a; b"\nmsgstr "a ; b"\n'), "french-typography"),
    ("no space before :", "po", po('msgid "line %1: %2"\nmsgstr "ligne %1: %2"\n'), "french-typography"),
    ("plain space before ? at the end", "ts", ts(message("Why?", "Pourquoi ?")), "french-typography"),
    ("plain space inside guillemets", "ts", ts(message("the \"Close\" button", "le bouton « Fermer »")),
     "french-typography"),
    ("space before a comma", "po", po('msgid "a, b"\nmsgstr "a , b"\n'), "punctuation"),
    ("German space before a colon", "de", ts(message("Keys: Tab", "Tasten : Tab"), language="de"), "punctuation"),
    ("German '?' without the space French takes", "de", ts(message("Why?", "Warum?"), language="de"), None),
    ("German ellipsis and times", "de", ts(message("viking 1, ...; 24:39:35.", "Viking 1, ...; 24:39:35."),
                                           language="de"), None),
    ("parenthesis left open", "po", po('msgid "a (b) c"\nmsgstr "a (b c"\n'), "brackets"),
    ("Spanish question opened", "es", po('msgid "Why? See https://a.org/?q"\nmsgstr "¿Por qué? Ver https://a.org/?q"\n',
                                         language="es"), None),
    ("Spanish question without its opening mark", "es", po('msgid "Why?"\nmsgstr "Por qué?"\n', language="es"),
     "brackets"),
    ("translated two ways", "ts", ts(message("Month", "Mois") + message("Month", "Le mois")), "inconsistent"),
    ("header of another language", "po", po('msgid "Month"\nmsgstr "Monat"\n', language="de"), "header"),
    ("keyword list with a space kept as a list", "po",
     po('msgid "Mars;clock;"\nmsgstr "Mars;heure martienne;"\n'), None),
    ("keyword list without its final ;", "po", po('msgid "Mars;clock;"\nmsgstr "Mars;horloge"\n'), "list"),
    ("unreadable line", "po", po('msgid "Month"\nmsgstr "Mois"\nnonsense\n'), "format"),
    ("unknown escape", "po", po('msgid "Month"\nmsgstr "Mo\\qis"\n'), "format"),
    ("malformed XML", "ts", ts(message("Month", "Mois")).replace("</TS>", ""), "format"),
    ("message missing from the catalogue", "po+template",
     (po('msgid "Month"\nmsgstr "Mois"\n'), po('msgid "Month"\nmsgstr ""\n\nmsgid "Year"\nmsgstr ""\n')),
     "missing"),
    ("message gone from the template", "po+template",
     (po('msgid "Month"\nmsgstr "Mois"\n\nmsgid "Year"\nmsgstr "Année"\n'), po('msgid "Month"\nmsgstr ""\n')),
     "stale"),
]


def check(kind, text):
    if kind in ("ts", "de"):
        return checker.check_ts_text("x.ts", "fr" if kind == "ts" else kind, text)
    if kind == "po+template":
        return checker.check_po_text("x.po", "fr", text[0], text[1])
    if kind == "es":
        return checker.check_po_text("x.po", "es", text)
    return checker.check_po_text("x.po", "fr", text)


class CheckerTest(unittest.TestCase):
    def test_cases(self):
        for name, kind, text, rule in CASES:
            with self.subTest(name):
                faults = [f for f in check(kind, text) if f.enforced]
                rules = {f.rule for f in faults}
                if rule is None:
                    self.assertEqual([], [str(f) for f in faults])
                else:
                    self.assertEqual({rule}, rules, [str(f) for f in faults])

    def test_a_fault_names_the_file_the_line_the_message_and_the_rule(self):
        fault = check("po", po('msgid "a; b"\nmsgstr "a ; b"\n'))[0]
        self.assertRegex(str(fault), r'^x\.po:7: french-typography: "a; b": a plain space before \';\'')

    def test_one_language_counts_its_plurals_the_same_way_in_every_catalogue(self):
        rules = {}
        self.assertEqual([], checker.check_po_text("a.po", "fr", po(""), plural_rules=rules))
        other = po("").replace("(n > 1)", "(n != 1)")
        self.assertEqual(["header"], [f.rule for f in checker.check_po_text("b.po", "fr", other, plural_rules=rules)])

    def test_a_clash_that_the_english_has_too_is_noted_without_failing(self):
        faults = check("ts", ts(message("&amp;Move", "&amp;Déplacer") + message("&amp;Mark", "&amp;Date")))
        self.assertEqual([("accelerator-clash", False)], [(f.rule, f.enforced) for f in faults])


if __name__ == "__main__":
    unittest.main()
