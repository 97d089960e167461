<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>About Selvane v0.91</source>
        <translation>Acerca de Selvane v0.91</translation>
    </message>
    <message>
        <source>A Calendar for Mars</source>
        <translation>Un calendario para Marte</translation>
    </message>
    <message>
        <source>© 2026 The Selvane developers</source>
        <extracomment>The copyright line: translate &quot;The Selvane developers&quot;, keep the rest.</extracomment>
        <translation>© 2026 Los desarrolladores de Selvane</translation>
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
        <translation>Sol = 20 horas de 74 min</translation>
    </message>
    <message>
        <source>Slow Martian second</source>
        <translation>Segundo marciano lento</translation>
    </message>
    <message>
        <source>Back to Earth</source>
        <translation>A la Tierra</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Weeksol</source>
        <translation>Sol de semana</translation>
    </message>
    <message>
        <source>Mars Sol Date:</source>
        <extracomment>&quot;Mars Sol Date&quot; is the calendar&apos;s proper name: it stays in English.</extracomment>
        <translation>Mars Sol Date:</translation>
    </message>
    <message>
        <source>Clock mode</source>
        <translation>Modo del reloj</translation>
    </message>
    <message>
        <source>Ends Selvane</source>
        <translation>Cierra Selvane</translation>
    </message>
    <message>
        <source>Time of sol</source>
        <translation>Hora del sol</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>&amp;About Selvane...</source>
        <translation>&amp;Acerca de Selvane...</translation>
    </message>
    <message>
        <source>Mars &amp;Time...</source>
        <translation>&amp;Hora de Marte...</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Mover</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
</TS>
