<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Selvane v0.91</source>
        <translation>Über Selvane v0.91</translation>
    </message>
    <message>
        <source>A Calendar for Mars</source>
        <translation>Ein Kalender für den Mars</translation>
    </message>
    <message>
        <source>© 2026 The Selvane developers</source>
        <extracomment>The copyright line: translate &quot;The Selvane developers&quot;, keep the rest.</extracomment>
        <translation>© 2026 Die Selvane-Entwickler</translation>
    </message>
</context>
<context>
    <name>CSelvaneDlg</name>
    <message>
        <source>Sol = 24:39:35.244</source>
        <translation>Sol = 24:39:35,244</translation>
    </message>
    <message>
        <source>Sol = 20 hours of 74 min.</source>
        <translation>Sol = 20 Stunden à 74 Min.</translation>
    </message>
    <message>
        <source>Slow Martian second</source>
        <translation>Langsame Marssekunde</translation>
    </message>
    <message>
        <source>Back to Earth</source>
        <translation>Zurück zur Erde</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Weeksol</source>
        <translation>Wochensol</translation>
    </message>
    <message>
        <source>Mars Sol Date:</source>
        <extracomment>&quot;Mars Sol Date&quot; is the calendar&apos;s proper name: it stays in English.</extracomment>
        <translation>Mars Sol Date:</translation>
    </message>
    <message>
        <source>Clock mode</source>
        <translation>Uhrmodus</translation>
    </message>
    <message>
        <source>Ends Selvane</source>
        <translation>Beendet Selvane</translation>
    </message>
    <message>
        <source>Time of sol</source>
        <translation>Solzeit</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Selvane...</source>
        <translation>Ü&amp;ber Selvane...</translation>
    </message>
    <message>
        <source>Mars &amp;Time...</source>
        <translation>Mars&amp;zeit...</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
</TS>
