<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About Selvane v0.91</source>
        <translation>À propos de Selvane v0.91</translation>
    </message>
    <message>
        <source>A Calendar for Mars</source>
        <translation>Un calendrier pour Mars</translation>
    </message>
    <message>
        <source>© 2026 The Selvane developers</source>
        <extracomment>The copyright line: translate &quot;The Selvane developers&quot;, keep the rest.</extracomment>
        <translation>© 2026 Les développeurs de Selvane</translation>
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
        <translation>Sol = 20 heures de 74 min</translation>
    </message>
    <message>
        <source>Slow Martian second</source>
        <translation>Seconde martienne lente</translation>
    </message>
    <message>
        <source>Back to Earth</source>
        <translation>Retour sur Terre</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Weeksol</source>
        <translation>Sol de semaine</translation>
    </message>
    <message>
        <source>Mars Sol Date:</source>
        <extracomment>&quot;Mars Sol Date&quot; is the calendar&apos;s proper name: it stays in English.</extracomment>
        <translation>Mars Sol Date&#xa0;:</translation>
    </message>
    <message>
        <source>Clock mode</source>
        <translation>Mode de l&apos;horloge</translation>
    </message>
    <message>
        <source>Ends Selvane</source>
        <translation>Quitte Selvane</translation>
    </message>
    <message>
        <source>Time of sol</source>
        <translation>Heure du sol</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Selvane...</source>
        <translation>À &amp;propos de Selvane...</translation>
    </message>
    <message>
        <source>Mars &amp;Time...</source>
        <translation>&amp;Heure de Mars...</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Déplacer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
</TS>
