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
        <extracomment>The length of the sol; keep the point before the milliseconds, as every number in the window has one (54379.525, 39.0°).</extracomment>
        <translation>Sol = 24:39:35.244</translation>
    </message>
    <message>
        <source>Sol = 20 hours of 74 min.</source>
        <translation>Sol = 20 Stunden zu 74 Min.</translation>
    </message>
    <message>
        <source>Slow Martian second</source>
        <translation>Langsame Marssekunde</translation>
    </message>
    <message>
        <source>Back to Earth</source>
        <extracomment>The button that ends the program. It keeps its size in every language: at most about 15 letters.</extracomment>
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
    <name>Calendar</name>
    <message>
        <source>the computer&apos;s clock reads %1, which is %2</source>
        <extracomment>%1 is the clock&apos;s moment, &quot;1860-01-01 00:00:00 UTC (@-3471292800)&quot;; %2 is one of the two lines below.</extracomment>
        <translation>die Uhr des Computers zeigt %1, das liegt %2</translation>
    </message>
    <message>
        <source>before the calendar&apos;s first sol, %1</source>
        <extracomment>%1 is the calendar&apos;s first moment, &quot;1873-12-30 12:59:23 UTC (@-3029569237)&quot;.</extracomment>
        <translation>vor dem ersten Sol des Kalenders, %1</translation>
    </message>
    <message>
        <source>beyond the last sol the calendar numbers, %1</source>
        <extracomment>%1 is the calendar&apos;s last moment, &quot;6043122-05-14 08:26:37 UTC (@190640355179197)&quot;.</extracomment>
        <translation>jenseits des letzten Sols, den der Kalender zählt, %1</translation>
    </message>
</context>
<context>
    <name>MarsTimeReader</name>
    <message>
        <source>UTC</source>
        <translation>UTC</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>MTC</source>
        <translation>MTC</translation>
    </message>
    <message>
        <source>Mars Sol Date</source>
        <translation>Mars Sol Date</translation>
    </message>
    <message>
        <source>Mars Year</source>
        <translation>Marsjahr</translation>
    </message>
    <message>
        <source>Ls</source>
        <translation>Ls</translation>
    </message>
    <message>
        <source>Season</source>
        <translation>Jahreszeit</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Selvane date</source>
        <translation>Selvane-Datum</translation>
    </message>
    <message>
        <source>Selvane&apos;s Mars Sol Date</source>
        <translation>Mars Sol Date von Selvane</translation>
    </message>
    <message>
        <source>Time of sol</source>
        <translation>Solzeit</translation>
    </message>
    <message>
        <source>Selvane time of sol</source>
        <translation>Solzeit von Selvane</translation>
    </message>
    <message>
        <source>, sol %1 (approximate), %2</source>
        <translation>, Sol %1 (ungefähr), %2</translation>
    </message>
    <message>
        <source>, sol %1, %2</source>
        <translation>, Sol %1, %2</translation>
    </message>
    <message>
        <source>, before its first sol</source>
        <translation>, vor seinem ersten Sol</translation>
    </message>
    <message>
        <source>, LTST %1, Sun %2</source>
        <translation>, LTST %1, Sonne %2</translation>
    </message>
    <message>
        <source>polar day</source>
        <translation>Polartag</translation>
    </message>
    <message>
        <source>, polar day</source>
        <translation>, Polartag</translation>
    </message>
    <message>
        <source>polar night</source>
        <translation>Polarnacht</translation>
    </message>
    <message>
        <source>, polar night</source>
        <translation>, Polarnacht</translation>
    </message>
    <message>
        <source>, sunrise %1</source>
        <translation>, Sonnenaufgang %1</translation>
    </message>
    <message>
        <source>, sunset %1</source>
        <translation>, Sonnenuntergang %1</translation>
    </message>
    <message>
        <source>d MMM HH:mm</source>
        <comment>a sunrise or sunset on another day than today</comment>
        <translation>d. MMM HH:mm</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>the date of a lander&apos;s last contact</comment>
        <translation>d. MMM yyyy</translation>
    </message>
    <message>
        <source> (ended %1)</source>
        <translation> (beendet %1)</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>on the horizon</source>
        <translation>am Horizont</translation>
    </message>
    <message>
        <source>%1° up</source>
        <translation>%1° über dem Horizont</translation>
    </message>
    <message>
        <source>%1° down</source>
        <translation>%1° unter dem Horizont</translation>
    </message>
</context>
<context>
    <name>Season</name>
    <message>
        <source>northern spring</source>
        <translation>Frühling im Norden</translation>
    </message>
    <message>
        <source>northern summer</source>
        <translation>Sommer im Norden</translation>
    </message>
    <message>
        <source>northern autumn</source>
        <translation>Herbst im Norden</translation>
    </message>
    <message>
        <source>northern winter</source>
        <translation>Winter im Norden</translation>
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
        <translation>&amp;Marszeit...</translation>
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
<context>
    <name>Terminal</name>
    <message>
        <source>Usage: selvane [-h | --help | -V | -v | --version]
Shows the Mars Sol Date, the date of a twelve-month Martian calendar and a
seven-segment clock of the time of sol in one small window, from the
computer&apos;s clock; its three mode buttons choose how the clock divides the sol.
Mars Time... in the window&apos;s menu opens a second window: Coordinated Mars
Time, the landers&apos; sols and local times, and a map of day and night on Mars.
One Selvane runs per session and display: starting it again brings the running
window to the front. It takes no other arguments: DISPLAY or WAYLAND_DISPLAY
chooses the display.

Keys: Tab and Shift+Tab move between the chosen mode button and Back to Earth;
the arrow keys choose a mode; Shift+F10, the Menu key or a right-click open the
window&apos;s menu (Move, Close, Mars Time..., About Selvane...); Enter, Escape and
Alt+F4 end the program.

Files: the Mars Time window keeps its choice of landers, its size and its place
in $XDG_CONFIG_HOME/selvane/selvane.conf (~/.config/selvane/selvane.conf).

More in selvane(1) and in README.md at the top of Selvane&apos;s source tree;
selvane-date(1) shows the same clock in a terminal.
</source>
        <translation>Aufruf: selvane [-h | --help | -V | -v | --version]
Zeigt das Mars Sol Date, das Datum eines Marskalenders mit zwölf Monaten und
eine Siebensegment-Uhr der Solzeit in einem kleinen Fenster, nach der Uhr des
Computers; seine drei Modusknöpfe wählen, wie die Uhr den Sol einteilt.
Marszeit... im Fenstermenü öffnet ein zweites Fenster: die koordinierte
Marszeit, Sol und Ortszeit der Lander und eine Karte von Tag und Nacht auf dem
Mars.
Je Sitzung und Bildschirm läuft nur ein Selvane: ein erneuter Start holt das
laufende Fenster nach vorn. Weitere Argumente nimmt es nicht an: DISPLAY oder
WAYLAND_DISPLAY wählt den Bildschirm.

Tasten: Tab und Umschalt+Tab wechseln zwischen dem gewählten Modusknopf und
„Zurück zur Erde“; die Pfeiltasten wählen einen Modus; Umschalt+F10, die
Menütaste oder ein Rechtsklick öffnen das Fenstermenü (Verschieben, Schließen,
Marszeit..., Über Selvane...); Eingabetaste, Esc und Alt+F4 beenden das
Programm.

Dateien: das Marszeit-Fenster behält die gewählten Lander, seine Größe und
seinen Platz in $XDG_CONFIG_HOME/selvane/selvane.conf
(~/.config/selvane/selvane.conf).

Mehr in selvane(1) und in README.md oben im Quellbaum von Selvane;
selvane-date(1) zeigt dieselbe Uhr in einem Terminal.
</translation>
    </message>
    <message>
        <source> (set DISPLAY to choose the X display)</source>
        <extracomment>Follows &quot;unknown argument &apos;-display&apos;: selvane takes no arguments&quot;; keep the space before the parenthesis, as the language wants it.</extracomment>
        <translation> (DISPLAY wählt den X-Bildschirm)</translation>
    </message>
    <message>
        <source>unknown argument %1: selvane takes no arguments%2</source>
        <extracomment>%1 is the argument, in quotes: &apos;--bogus&apos;. %2 is empty, or the hint &quot; (set DISPLAY to choose the X display)&quot;, translated above.</extracomment>
        <translation>unbekanntes Argument %1: selvane erwartet keine Argumente%2</translation>
    </message>
    <message>
        <source>cannot write the help: %1</source>
        <extracomment>%1 is the system&apos;s reason, as &quot;No space left on device&quot;.</extracomment>
        <translation>die Hilfe lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>cannot write the version: %1</source>
        <extracomment>%1 is the system&apos;s reason, as &quot;No space left on device&quot;.</extracomment>
        <translation>die Versionsangabe lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>lost the connection to the X display %1</source>
        <extracomment>%1 is the value of DISPLAY, in quotes: &apos;:0&apos;.</extracomment>
        <translation>die Verbindung zum X-Bildschirm %1 ist verloren</translation>
    </message>
    <message>
        <source>lost the connection to the Wayland display %1</source>
        <extracomment>%1 is the Wayland display&apos;s name, in quotes: &apos;wayland-0&apos;.</extracomment>
        <translation>die Verbindung zum Wayland-Bildschirm %1 ist verloren</translation>
    </message>
</context>
<context>
    <name>When</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>a time of day must follow the space</source>
        <translation>auf das Leerzeichen muss eine Uhrzeit folgen</translation>
    </message>
    <message>
        <source>a time of day must follow the &apos;T&apos;</source>
        <translation>auf das &apos;T&apos; muss eine Uhrzeit folgen</translation>
    </message>
    <message>
        <source>unexpected %1 after the time zone</source>
        <translation>unerwartetes %1 nach der Zeitzone</translation>
    </message>
    <message>
        <source>a time zone needs a time of day before it, as in 1998-05-31T00:00Z</source>
        <translation>vor einer Zeitzone muss eine Uhrzeit stehen, wie in 1998-05-31T00:00Z</translation>
    </message>
    <message>
        <source>unexpected %1 after the date</source>
        <translation>unerwartetes %1 nach dem Datum</translation>
    </message>
    <message>
        <source>the year needs four digits</source>
        <translation>das Jahr braucht vier Ziffern</translation>
    </message>
    <message>
        <source>the week needs two digits, as in 1998-W22-7</source>
        <translation>die Woche braucht zwei Ziffern, wie in 1998-W22-7</translation>
    </message>
    <message>
        <source>a week date needs its weekday, as in 1998-W22-7</source>
        <translation>ein Wochendatum braucht seinen Wochentag, wie in 1998-W22-7</translation>
    </message>
    <message>
        <source>the weekday needs one digit, 1 (Monday) to 7 (Sunday)</source>
        <translation>der Wochentag braucht eine Ziffer, 1 (Montag) bis 7 (Sonntag)</translation>
    </message>
    <message>
        <source>after the year come two digits of the month or three of the day of the year</source>
        <translation>nach dem Jahr kommen zwei Ziffern des Monats oder drei des Tages im Jahr</translation>
    </message>
    <message>
        <source>a month needs its day, as in 1998-05-31</source>
        <translation>ein Monat braucht seinen Tag, wie in 1998-05-31</translation>
    </message>
    <message>
        <source>the day needs two digits</source>
        <translation>der Tag braucht zwei Ziffern</translation>
    </message>
    <message>
        <source>a week date in the basic form has three digits after the W, as in 1998W227</source>
        <translation>ein Wochendatum in der Grundform hat drei Ziffern nach dem W, wie in 1998W227</translation>
    </message>
    <message>
        <source>a date in the basic form has eight digits (19980531) or seven (1998151)</source>
        <translation>ein Datum in der Grundform hat acht Ziffern (19980531) oder sieben (1998151)</translation>
    </message>
    <message>
        <source>a time of day needs a date before it, as in 1998-05-31T15:01:37Z</source>
        <translation>vor einer Uhrzeit muss ein Datum stehen, wie in 1998-05-31T15:01:37Z</translation>
    </message>
    <message>
        <source>%1 is neither Unix seconds nor an ISO 8601 date-time</source>
        <translation>%1 ist weder eine Zahl von Unix-Sekunden noch ein Datum mit Uhrzeit nach ISO 8601</translation>
    </message>
    <message>
        <source>month %1 is out of range</source>
        <translation>Monat %1 liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>day %1 is out of range: %2-%3 has %4 days</source>
        <translation>Tag %1 liegt außerhalb des Bereichs: %2-%3 hat %4 Tage</translation>
    </message>
    <message>
        <source>day %1 is out of range: %2 has %3 days</source>
        <translation>Tag %1 liegt außerhalb des Bereichs: %2 hat %3 Tage</translation>
    </message>
    <message>
        <source>week %1 is out of range: %2 has %3 weeks</source>
        <translation>Woche %1 liegt außerhalb des Bereichs: %2 hat %3 Wochen</translation>
    </message>
    <message>
        <source>weekday %1 is out of range: 1 is Monday, 7 Sunday</source>
        <translation>Wochentag %1 liegt außerhalb des Bereichs: 1 ist Montag, 7 Sonntag</translation>
    </message>
    <message>
        <source>the hour needs two digits</source>
        <translation>die Stunde braucht zwei Ziffern</translation>
    </message>
    <message>
        <source>a time in the basic form has two, four or six digits, as in 150137</source>
        <translation>eine Uhrzeit in der Grundform hat zwei, vier oder sechs Ziffern, wie in 150137</translation>
    </message>
    <message>
        <source>the date and the time mix the basic and the extended form</source>
        <translation>Datum und Uhrzeit mischen die Grundform und die erweiterte Form</translation>
    </message>
    <message>
        <source>the minute needs two digits</source>
        <translation>die Minute braucht zwei Ziffern</translation>
    </message>
    <message>
        <source>the second needs two digits</source>
        <translation>die Sekunde braucht zwei Ziffern</translation>
    </message>
    <message>
        <source>the decimal sign &apos;%1&apos; needs digits after it</source>
        <translation>nach dem Dezimalzeichen &apos;%1&apos; müssen Ziffern folgen</translation>
    </message>
    <message>
        <source>the time has more than one fraction</source>
        <translation>die Uhrzeit hat mehr als einen Bruchteil</translation>
    </message>
    <message>
        <source>only the last part of the time may have a fraction</source>
        <translation>nur der letzte Teil der Uhrzeit darf einen Bruchteil haben</translation>
    </message>
    <message>
        <source>hour %1 is out of range</source>
        <translation>Stunde %1 liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>minute %1 is out of range</source>
        <translation>Minute %1 liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>second %1 is out of range</source>
        <translation>Sekunde %1 liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>hour 24 is only 24:00:00, the end of the day</source>
        <translation>Stunde 24 gibt es nur als 24:00:00, das Ende des Tages</translation>
    </message>
    <message>
        <source>unexpected %1 after the time</source>
        <translation>unerwartetes %1 nach der Uhrzeit</translation>
    </message>
    <message>
        <source>the offset %1 needs two minute digits</source>
        <translation>der Versatz %1 braucht zwei Minutenziffern</translation>
    </message>
    <message>
        <source>the offset %1 needs two hour digits</source>
        <translation>der Versatz %1 braucht zwei Stundenziffern</translation>
    </message>
    <message>
        <source>the offset %1 is not +hh, +hhmm or +hh:mm</source>
        <translation>der Versatz %1 ist nicht +hh, +hhmm oder +hh:mm</translation>
    </message>
    <message>
        <source>the offset %1 is out of range (at most 23:59)</source>
        <translation>der Versatz %1 liegt außerhalb des Bereichs (höchstens 23:59)</translation>
    </message>
    <message>
        <source>before 1800, where the standard Mars time begins (the earliest time is %1)</source>
        <translation>vor 1800, dem Beginn der Standard-Marszeit (der früheste Zeitpunkt ist %1)</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 liegt %2</translation>
    </message>
    <message>
        <source>%1 (%2) is %3</source>
        <translation>%1 (%2) liegt %3</translation>
    </message>
    <message>
        <source>%1 is out of range</source>
        <translation>%1 liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>%1 is not a number of seconds after &apos;@&apos;</source>
        <translation>%1 ist keine Zahl von Sekunden nach &apos;@&apos;</translation>
    </message>
    <message>
        <source>%1 does not exist in the local time zone (the clocks skip it); add Z or an offset</source>
        <translation>%1 gibt es in der örtlichen Zeitzone nicht (die Uhren überspringen es); fügen Sie Z oder einen Versatz an</translation>
    </message>
    <message>
        <source>%1: second 60 is a leap second, which comes only at 23:59:60 UTC</source>
        <translation>%1: Sekunde 60 ist eine Schaltsekunde, die es nur um 23:59:60 UTC gibt</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::DayNightMap</name>
    <message>
        <source>%1°S</source>
        <translation>%1°S</translation>
    </message>
    <message>
        <source>%1°N</source>
        <translation>%1°N</translation>
    </message>
    <message>
        <source>Day and night map of Mars</source>
        <translation>Tag-und-Nacht-Karte des Mars</translation>
    </message>
    <message>
        <source>The Sun is overhead at %1 %2.</source>
        <translation>Die Sonne steht senkrecht über %1 %2.</translation>
    </message>
    <message>
        <source>Day at %1.</source>
        <translation>Tag bei %1.</translation>
    </message>
    <message>
        <source>Night at %1.</source>
        <translation>Nacht bei %1.</translation>
    </message>
    <message>
        <source>%1°E</source>
        <translation>%1°O</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::LanderTable</name>
    <message>
        <source>Lander</source>
        <translation>Lander</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>Mission time</source>
        <translation>Missionszeit</translation>
    </message>
    <message>
        <source>LTST</source>
        <translation>LTST</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Sonne</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Aufgang</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Untergang</translation>
    </message>
    <message>
        <source>%1° down</source>
        <translation>%1° unter dem Horizont</translation>
    </message>
    <message>
        <source>No lander is chosen.</source>
        <translation>Kein Lander ist ausgewählt.</translation>
    </message>
    <message>
        <source>Sunrise and sunset of each lander&apos;s local sol, in local time (%1).</source>
        <translation>Sonnenaufgang und -untergang des örtlichen Sols jedes Landers, in Ortszeit (%1).</translation>
    </message>
    <message>
        <source>%1 (ended %2)</source>
        <translation>%1 (beendet %2)</translation>
    </message>
    <message>
        <source>≈ approximate: not read from the mission&apos;s own clock but worked out here (the Vikings&apos; Lander Local Time runs in Earth hours, to 24:39:35); near local midnight it can be one sol off the mission&apos;s own count.</source>
        <translation>≈ ungefähr: nicht von der Uhr der Mission abgelesen, sondern hier bestimmt (die Lander Local Time der Vikings läuft in Erdstunden, bis 24:39:35); nahe der örtlichen Mitternacht kann die Zählung um einen Sol von der der Mission abweichen.</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::MarsTimeWindow</name>
    <message>
        <source>Mars Time</source>
        <translation>Marszeit</translation>
    </message>
    <message>
        <source>Landers</source>
        <translation>Lander</translation>
    </message>
    <message>
        <source>Show landers</source>
        <translation>Angezeigte Lander</translation>
    </message>
    <message>
        <source>Landers shown in the table and on the map</source>
        <translation>In der Tabelle und auf der Karte gezeigte Lander</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Erde</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>&amp;Day and night</source>
        <translation>&amp;Tag und Nacht</translation>
    </message>
    <message>
        <source>&amp;Orbits</source>
        <translation>&amp;Umlaufbahnen</translation>
    </message>
    <message>
        <source>&amp;Moment:</source>
        <translation>&amp;Zeitpunkt:</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <source>A moment as selvane-date --at reads it: 2026-01-09T12:00Z, 2026-01-09 14:30 (local time), @1767960000, today or now. Up and Down step an hour, Page Up and Page Down a sol.</source>
        <translation>Ein Zeitpunkt, wie selvane-date --at ihn liest: 2026-01-09T12:00Z, 2026-01-09 14:30 (Ortszeit), @1767960000, today oder now. Pfeil auf und ab gehen eine Stunde weiter oder zurück, Bild auf und Bild ab ein Sol.</translation>
    </message>
    <message>
        <source>− 1 sol</source>
        <translation>− 1 Sol</translation>
    </message>
    <message>
        <source>One sol back</source>
        <translation>Ein Sol zurück</translation>
    </message>
    <message>
        <source>− 1 h</source>
        <translation>− 1 h</translation>
    </message>
    <message>
        <source>One hour back</source>
        <translation>Eine Stunde zurück</translation>
    </message>
    <message>
        <source>+ 1 h</source>
        <translation>+ 1 h</translation>
    </message>
    <message>
        <source>One hour forward</source>
        <translation>Eine Stunde vor</translation>
    </message>
    <message>
        <source>+ 1 sol</source>
        <translation>+ 1 Sol</translation>
    </message>
    <message>
        <source>One sol forward</source>
        <translation>Ein Sol vor</translation>
    </message>
    <message>
        <source>&amp;Now</source>
        <translation>&amp;Jetzt</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Mars Time (not now)</source>
        <translation>Marszeit (nicht jetzt)</translation>
    </message>
    <message>
        <source>Now, by the computer&apos;s clock</source>
        <translation>Jetzt, nach der Uhr des Computers</translation>
    </message>
    <message>
        <source>Not now: the moment chosen</source>
        <translation>Nicht jetzt: der gewählte Zeitpunkt</translation>
    </message>
    <message>
        <source>%1 is outside 1800 to 2199, the years the standard Mars time&apos;s equations are fitted to</source>
        <extracomment>%1 is the moment in quotes, as typed or stepped to: &apos;2200-01-01T00:00:00Z&apos;.</extracomment>
        <translation>%1 liegt außerhalb von 1800 bis 2199, den Jahren, an die die Gleichungen der Standard-Marszeit angepasst sind</translation>
    </message>
    <message>
        <source>&amp;Sun&apos;s path</source>
        <translation>&amp;Sonnenbahn</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::OrbitView</name>
    <message>
        <source>Orbits of Earth and Mars</source>
        <translation>Bahnen von Erde und Mars</translation>
    </message>
    <message>
        <source>perihelion</source>
        <translation>Perihel</translation>
    </message>
    <message>
        <source>aphelion</source>
        <translation>Aphel</translation>
    </message>
    <message>
        <source>Ls %1°</source>
        <translation>Ls %1°</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Erde</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Mars %1 AU from the Sun, Ls %2°; Earth %3 AU away, %4 minutes of light</source>
        <translation>Mars %1 AE von der Sonne, Ls %2°; die Erde %3 AE entfernt, %4 Minuten Lichtlaufzeit</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::SunPathView</name>
    <message>
        <source>Sun&apos;s path</source>
        <translation>Sonnenbahn</translation>
    </message>
    <message>
        <source>the Sun&apos;s elevation by LTST</source>
        <translation>Sonnenhöhe nach LTST</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>%1 is a lander&apos;s name, %2 the region where it stands: &quot;Curiosity (Gale crater)&quot;.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>sunrise %1</source>
        <translation>Sonnenaufgang %1</translation>
    </message>
    <message>
        <source>sunset %1</source>
        <translation>Sonnenuntergang %1</translation>
    </message>
    <message>
        <source>Polar day: the Sun does not set</source>
        <translation>Polartag: Die Sonne geht nicht unter</translation>
    </message>
    <message>
        <source>Polar night: the Sun does not rise</source>
        <translation>Polarnacht: Die Sonne geht nicht auf</translation>
    </message>
    <message>
        <source>No lander is chosen: tick one under Show landers.</source>
        <translation>Kein Lander ist ausgewählt: Haken Sie einen unter „Angezeigte Lander“ an.</translation>
    </message>
    <message>
        <source>highest %1 at %2 LTST</source>
        <extracomment>%1 is the Sun&apos;s elevation at its highest, &quot;82.8°&quot; or &quot;−4.9°&quot;; %2 its LTST, &quot;12:00&quot;.</extracomment>
        <translation>am höchsten %1 um %2 LTST</translation>
    </message>
    <message>
        <source>%1: polar day, the Sun stays above the horizon all sol; %2, lowest %3 at %4 LTST.</source>
        <translation>%1: Polartag, die Sonne bleibt den ganzen Sol über dem Horizont; %2, am tiefsten %3 um %4 LTST.</translation>
    </message>
    <message>
        <source>%1: polar night, the Sun stays below the horizon all sol; %2.</source>
        <translation>%1: Polarnacht, die Sonne bleibt den ganzen Sol unter dem Horizont; %2.</translation>
    </message>
    <message>
        <source>%1: sunrise %2 and sunset %3 LTST; %4.</source>
        <translation>%1: Sonnenaufgang %2 und Sonnenuntergang %3 LTST; %4.</translation>
    </message>
    <message>
        <source>%1: sunrise %2 LTST, and no sunset this sol; %3.</source>
        <translation>%1: Sonnenaufgang %2 LTST, kein Sonnenuntergang in diesem Sol; %3.</translation>
    </message>
    <message>
        <source>%1: no sunrise this sol, and sunset %2 LTST; %3.</source>
        <translation>%1: kein Sonnenaufgang in diesem Sol, Sonnenuntergang %2 LTST; %3.</translation>
    </message>
</context>
</TS>
