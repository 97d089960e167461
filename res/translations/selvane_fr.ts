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
        <extracomment>The length of the sol; keep the point before the milliseconds, as every number in the window has one (54379.525, 39.0°).</extracomment>
        <translation>Sol = 24:39:35.244</translation>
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
        <extracomment>The button that ends the program. It keeps its size in every language: at most about 15 letters.</extracomment>
        <translation>Vers la Terre</translation>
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
    <name>Calendar</name>
    <message>
        <source>the computer&apos;s clock reads %1, which is %2</source>
        <extracomment>%1 is the clock&apos;s moment, &quot;1860-01-01 00:00:00 UTC (@-3471292800)&quot;; %2 is one of the two lines below.</extracomment>
        <translation>l&apos;horloge de l&apos;ordinateur indique %1, ce qui est %2</translation>
    </message>
    <message>
        <source>before the calendar&apos;s first sol, %1</source>
        <extracomment>%1 is the calendar&apos;s first moment, &quot;1873-12-30 12:59:23 UTC (@-3029569237)&quot;.</extracomment>
        <translation>antérieur au premier sol du calendrier, %1</translation>
    </message>
    <message>
        <source>beyond the last sol the calendar numbers, %1</source>
        <extracomment>%1 is the calendar&apos;s last moment, &quot;6043122-05-14 08:26:37 UTC (@190640355179197)&quot;.</extracomment>
        <translation>postérieur au dernier sol que numérote le calendrier, %1</translation>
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
        <translation>Heure locale</translation>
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
        <translation>Année martienne</translation>
    </message>
    <message>
        <source>Ls</source>
        <translation>Ls</translation>
    </message>
    <message>
        <source>Season</source>
        <translation>Saison</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Selvane date</source>
        <translation>Date de Selvane</translation>
    </message>
    <message>
        <source>Selvane&apos;s Mars Sol Date</source>
        <translation>Mars Sol Date de Selvane</translation>
    </message>
    <message>
        <source>Time of sol</source>
        <translation>Heure du sol</translation>
    </message>
    <message>
        <source>Selvane time of sol</source>
        <translation>Heure du sol de Selvane</translation>
    </message>
    <message>
        <source>, sol %1 (approximate), %2</source>
        <translation>, sol %1 (approximatif), %2</translation>
    </message>
    <message>
        <source>, sol %1, %2</source>
        <translation>, sol %1, %2</translation>
    </message>
    <message>
        <source>, before its first sol</source>
        <translation>, avant son premier sol</translation>
    </message>
    <message>
        <source>, LTST %1, Sun %2</source>
        <translation>, LTST %1, Soleil %2</translation>
    </message>
    <message>
        <source>polar day</source>
        <translation>jour polaire</translation>
    </message>
    <message>
        <source>, polar day</source>
        <translation>, jour polaire</translation>
    </message>
    <message>
        <source>polar night</source>
        <translation>nuit polaire</translation>
    </message>
    <message>
        <source>, polar night</source>
        <translation>, nuit polaire</translation>
    </message>
    <message>
        <source>, sunrise %1</source>
        <translation>, lever du Soleil %1</translation>
    </message>
    <message>
        <source>, sunset %1</source>
        <translation>, coucher du Soleil %1</translation>
    </message>
    <message>
        <source>d MMM HH:mm</source>
        <comment>a sunrise or sunset on another day than today</comment>
        <translation>d MMM HH:mm</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>the date of a lander&apos;s last contact</comment>
        <translation>d MMM yyyy</translation>
    </message>
    <message>
        <source> (ended %1)</source>
        <translation> (terminée le %1)</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>on the horizon</source>
        <translation>à l&apos;horizon</translation>
    </message>
    <message>
        <source>%1° up</source>
        <translation>%1° au-dessus de l&apos;horizon</translation>
    </message>
    <message>
        <source>%1° down</source>
        <translation>%1° sous l&apos;horizon</translation>
    </message>
</context>
<context>
    <name>Season</name>
    <message>
        <source>northern spring</source>
        <translation>printemps boréal</translation>
    </message>
    <message>
        <source>northern summer</source>
        <translation>été boréal</translation>
    </message>
    <message>
        <source>northern autumn</source>
        <translation>automne boréal</translation>
    </message>
    <message>
        <source>northern winter</source>
        <translation>hiver boréal</translation>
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
        <translation>&amp;Heure martienne...</translation>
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
        <translation>Utilisation&#xa0;: selvane [-h | --help | -V | -v | --version]
Affiche le Mars Sol Date, la date d&apos;un calendrier martien de douze mois et une
horloge à sept segments de l&apos;heure du sol dans une petite fenêtre, d&apos;après
l&apos;horloge de l&apos;ordinateur&#xa0;; ses trois boutons de mode choisissent comment
l&apos;horloge divise le sol. Heure martienne... dans le menu de la fenêtre ouvre
une seconde fenêtre&#xa0;: le temps martien coordonné, le sol et l&apos;heure locale des
atterrisseurs, et une carte du jour et de la nuit sur Mars.
Un seul Selvane tourne par session et par écran&#xa0;: le relancer ramène la
fenêtre ouverte au premier plan. Il ne prend pas d&apos;autre argument&#xa0;: DISPLAY
ou WAYLAND_DISPLAY choisit l&apos;écran.

Touches&#xa0;: Tab et Maj+Tab passent du bouton de mode choisi au bouton
«&#xa0;Vers la Terre&#xa0;»&#xa0;; les flèches choisissent un mode&#xa0;; Maj+F10, la touche Menu
ou un clic droit ouvrent le menu de la fenêtre (Déplacer, Fermer, Heure
martienne..., À propos de Selvane...)&#xa0;; Entrée, Échap et Alt+F4 terminent le
programme.

Fichiers&#xa0;: la fenêtre Heure martienne garde le choix des atterrisseurs, sa
taille et sa place dans $XDG_CONFIG_HOME/selvane/selvane.conf
(~/.config/selvane/selvane.conf).

Plus d&apos;informations dans selvane(1) et dans README.md à la racine des sources
de Selvane&#xa0;; selvane-date(1) affiche la même horloge dans un terminal.
</translation>
    </message>
    <message>
        <source> (set DISPLAY to choose the X display)</source>
        <extracomment>Follows &quot;unknown argument &apos;-display&apos;: selvane takes no arguments&quot;; keep the space before the parenthesis, as the language wants it.</extracomment>
        <translation> (définissez DISPLAY pour choisir l&apos;écran X)</translation>
    </message>
    <message>
        <source>unknown argument %1: selvane takes no arguments%2</source>
        <extracomment>%1 is the argument, in quotes: &apos;--bogus&apos;. %2 is empty, or the hint &quot; (set DISPLAY to choose the X display)&quot;, translated above.</extracomment>
        <translation>argument inconnu %1&#xa0;: selvane ne prend aucun argument%2</translation>
    </message>
    <message>
        <source>cannot write the help: %1</source>
        <extracomment>%1 is the system&apos;s reason, as &quot;No space left on device&quot;.</extracomment>
        <translation>impossible d&apos;écrire l&apos;aide&#xa0;: %1</translation>
    </message>
    <message>
        <source>cannot write the version: %1</source>
        <extracomment>%1 is the system&apos;s reason, as &quot;No space left on device&quot;.</extracomment>
        <translation>impossible d&apos;écrire la version&#xa0;: %1</translation>
    </message>
    <message>
        <source>lost the connection to the X display %1</source>
        <extracomment>%1 is the value of DISPLAY, in quotes: &apos;:0&apos;.</extracomment>
        <translation>connexion perdue avec l&apos;écran X %1</translation>
    </message>
    <message>
        <source>lost the connection to the Wayland display %1</source>
        <extracomment>%1 is the Wayland display&apos;s name, in quotes: &apos;wayland-0&apos;.</extracomment>
        <translation>connexion perdue avec l&apos;écran Wayland %1</translation>
    </message>
</context>
<context>
    <name>When</name>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>a time of day must follow the space</source>
        <translation>une heure doit suivre l&apos;espace</translation>
    </message>
    <message>
        <source>a time of day must follow the &apos;T&apos;</source>
        <translation>une heure doit suivre le &apos;T&apos;</translation>
    </message>
    <message>
        <source>unexpected %1 after the time zone</source>
        <translation>%1 inattendu après le fuseau horaire</translation>
    </message>
    <message>
        <source>a time zone needs a time of day before it, as in 1998-05-31T00:00Z</source>
        <translation>un fuseau horaire doit suivre une heure, comme dans 1998-05-31T00:00Z</translation>
    </message>
    <message>
        <source>unexpected %1 after the date</source>
        <translation>%1 inattendu après la date</translation>
    </message>
    <message>
        <source>the year needs four digits</source>
        <translation>l&apos;année demande quatre chiffres</translation>
    </message>
    <message>
        <source>the week needs two digits, as in 1998-W22-7</source>
        <translation>la semaine demande deux chiffres, comme dans 1998-W22-7</translation>
    </message>
    <message>
        <source>a week date needs its weekday, as in 1998-W22-7</source>
        <translation>une date de semaine demande son jour de la semaine, comme dans 1998-W22-7</translation>
    </message>
    <message>
        <source>the weekday needs one digit, 1 (Monday) to 7 (Sunday)</source>
        <translation>le jour de la semaine demande un chiffre, de 1 (lundi) à 7 (dimanche)</translation>
    </message>
    <message>
        <source>after the year come two digits of the month or three of the day of the year</source>
        <translation>après l&apos;année viennent deux chiffres du mois ou trois du jour de l&apos;année</translation>
    </message>
    <message>
        <source>a month needs its day, as in 1998-05-31</source>
        <translation>un mois demande son jour, comme dans 1998-05-31</translation>
    </message>
    <message>
        <source>the day needs two digits</source>
        <translation>le jour demande deux chiffres</translation>
    </message>
    <message>
        <source>a week date in the basic form has three digits after the W, as in 1998W227</source>
        <translation>une date de semaine sous la forme de base a trois chiffres après le W, comme dans 1998W227</translation>
    </message>
    <message>
        <source>a date in the basic form has eight digits (19980531) or seven (1998151)</source>
        <translation>une date sous la forme de base a huit chiffres (19980531) ou sept (1998151)</translation>
    </message>
    <message>
        <source>a time of day needs a date before it, as in 1998-05-31T15:01:37Z</source>
        <translation>une heure doit suivre une date, comme dans 1998-05-31T15:01:37Z</translation>
    </message>
    <message>
        <source>%1 is neither Unix seconds nor an ISO 8601 date-time</source>
        <translation>%1 n&apos;est ni un nombre de secondes Unix ni une date et heure ISO 8601</translation>
    </message>
    <message>
        <source>month %1 is out of range</source>
        <translation>le mois %1 est hors limites</translation>
    </message>
    <message>
        <source>day %1 is out of range: %2-%3 has %4 days</source>
        <translation>le jour %1 est hors limites&#xa0;: %2-%3 a %4 jours</translation>
    </message>
    <message>
        <source>day %1 is out of range: %2 has %3 days</source>
        <translation>le jour %1 est hors limites&#xa0;: %2 a %3 jours</translation>
    </message>
    <message>
        <source>week %1 is out of range: %2 has %3 weeks</source>
        <translation>la semaine %1 est hors limites&#xa0;: %2 a %3 semaines</translation>
    </message>
    <message>
        <source>weekday %1 is out of range: 1 is Monday, 7 Sunday</source>
        <translation>le jour de la semaine %1 est hors limites&#xa0;: 1 est lundi, 7 dimanche</translation>
    </message>
    <message>
        <source>the hour needs two digits</source>
        <translation>l&apos;heure demande deux chiffres</translation>
    </message>
    <message>
        <source>a time in the basic form has two, four or six digits, as in 150137</source>
        <translation>une heure sous la forme de base a deux, quatre ou six chiffres, comme dans 150137</translation>
    </message>
    <message>
        <source>the date and the time mix the basic and the extended form</source>
        <translation>la date et l&apos;heure mélangent la forme de base et la forme étendue</translation>
    </message>
    <message>
        <source>the minute needs two digits</source>
        <translation>la minute demande deux chiffres</translation>
    </message>
    <message>
        <source>the second needs two digits</source>
        <translation>la seconde demande deux chiffres</translation>
    </message>
    <message>
        <source>the decimal sign &apos;%1&apos; needs digits after it</source>
        <translation>le séparateur décimal &apos;%1&apos; doit être suivi de chiffres</translation>
    </message>
    <message>
        <source>the time has more than one fraction</source>
        <translation>l&apos;heure a plus d&apos;une fraction</translation>
    </message>
    <message>
        <source>only the last part of the time may have a fraction</source>
        <translation>seule la dernière partie de l&apos;heure peut avoir une fraction</translation>
    </message>
    <message>
        <source>hour %1 is out of range</source>
        <translation>l&apos;heure %1 est hors limites</translation>
    </message>
    <message>
        <source>minute %1 is out of range</source>
        <translation>la minute %1 est hors limites</translation>
    </message>
    <message>
        <source>second %1 is out of range</source>
        <translation>la seconde %1 est hors limites</translation>
    </message>
    <message>
        <source>hour 24 is only 24:00:00, the end of the day</source>
        <translation>l&apos;heure 24 n&apos;existe que sous la forme 24:00:00, la fin du jour</translation>
    </message>
    <message>
        <source>unexpected %1 after the time</source>
        <translation>%1 inattendu après l&apos;heure</translation>
    </message>
    <message>
        <source>the offset %1 needs two minute digits</source>
        <translation>le décalage %1 demande deux chiffres de minutes</translation>
    </message>
    <message>
        <source>the offset %1 needs two hour digits</source>
        <translation>le décalage %1 demande deux chiffres d&apos;heures</translation>
    </message>
    <message>
        <source>the offset %1 is not +hh, +hhmm or +hh:mm</source>
        <translation>le décalage %1 n&apos;est pas +hh, +hhmm ou +hh:mm</translation>
    </message>
    <message>
        <source>the offset %1 is out of range (at most 23:59)</source>
        <translation>le décalage %1 est hors limites (au plus 23:59)</translation>
    </message>
    <message>
        <source>before 1800, where the standard Mars time begins (the earliest time is %1)</source>
        <translation>antérieur à 1800, où commence l&apos;heure martienne standard (le moment le plus ancien est %1)</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 est %2</translation>
    </message>
    <message>
        <source>%1 (%2) is %3</source>
        <translation>%1 (%2) est %3</translation>
    </message>
    <message>
        <source>%1 is out of range</source>
        <translation>%1 est hors limites</translation>
    </message>
    <message>
        <source>%1 is not a number of seconds after &apos;@&apos;</source>
        <translation>%1 n&apos;est pas un nombre de secondes après &apos;@&apos;</translation>
    </message>
    <message>
        <source>%1 does not exist in the local time zone (the clocks skip it); add Z or an offset</source>
        <translation>%1 n&apos;existe pas dans le fuseau horaire local (les horloges le sautent)&#xa0;; ajoutez Z ou un décalage</translation>
    </message>
    <message>
        <source>%1: second 60 is a leap second, which comes only at 23:59:60 UTC</source>
        <translation>%1&#xa0;: la seconde 60 est une seconde intercalaire, qui ne vient qu&apos;à 23:59:60 UTC</translation>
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
        <translation>Carte du jour et de la nuit sur Mars</translation>
    </message>
    <message>
        <source>The Sun is overhead at %1 %2.</source>
        <translation>Le Soleil est au zénith à %1 %2.</translation>
    </message>
    <message>
        <source>Day at %1.</source>
        <translation>Côté jour&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Night at %1.</source>
        <translation>Côté nuit&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1°E</source>
        <translation>%1°E</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::LanderTable</name>
    <message>
        <source>Lander</source>
        <translation>Atterrisseur</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>Mission time</source>
        <translation>Heure de mission</translation>
    </message>
    <message>
        <source>LTST</source>
        <translation>LTST</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Soleil</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Lever</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Coucher</translation>
    </message>
    <message>
        <source>%1° down</source>
        <translation>%1° sous l&apos;horizon</translation>
    </message>
    <message>
        <source>No lander is chosen.</source>
        <translation>Aucun atterrisseur n&apos;est choisi.</translation>
    </message>
    <message>
        <source>Sunrise and sunset of each lander&apos;s local sol, in local time (%1).</source>
        <translation>Lever et coucher du Soleil du sol local de chaque atterrisseur, en heure locale (%1).</translation>
    </message>
    <message>
        <source>%1 (ended %2)</source>
        <translation>%1 (terminée le %2)</translation>
    </message>
    <message>
        <source>≈ approximate: not read from the mission&apos;s own clock but worked out here (the Vikings&apos; Lander Local Time runs in Earth hours, to 24:39:35); near local midnight it can be one sol off the mission&apos;s own count.</source>
        <translation>≈ approximatif&#xa0;: non lu sur l&apos;horloge de la mission mais établi ici (le Lander Local Time des Viking compte en heures terrestres, jusqu&apos;à 24:39:35)&#xa0;; vers minuit, heure locale, il peut y avoir un sol d&apos;écart avec le décompte de la mission.</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::MarsTimeWindow</name>
    <message>
        <source>Mars Time</source>
        <translation>Heure martienne</translation>
    </message>
    <message>
        <source>Landers</source>
        <translation>Atterrisseurs</translation>
    </message>
    <message>
        <source>Show landers</source>
        <translation>Atterrisseurs affichés</translation>
    </message>
    <message>
        <source>Landers shown in the table and on the map</source>
        <translation>Atterrisseurs affichés dans le tableau et sur la carte</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Terre</translation>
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
        <translation>&amp;Jour et nuit</translation>
    </message>
    <message>
        <source>&amp;Orbits</source>
        <translation>&amp;Orbites</translation>
    </message>
    <message>
        <source>&amp;Moment:</source>
        <translation>&amp;Moment&#xa0;:</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Moment</translation>
    </message>
    <message>
        <source>A moment as selvane-date --at reads it: 2026-01-09T12:00Z, 2026-01-09 14:30 (local time), @1767960000, today or now. Up and Down step an hour, Page Up and Page Down a sol.</source>
        <translation>Un moment tel que selvane-date --at le lit&#xa0;: 2026-01-09T12:00Z, 2026-01-09 14:30 (heure locale), @1767960000, today ou now. Haut et Bas avancent ou reculent d’une heure, Page précédente et Page suivante d’un sol.</translation>
    </message>
    <message>
        <source>− 1 sol</source>
        <translation>− 1 sol</translation>
    </message>
    <message>
        <source>One sol back</source>
        <translation>Un sol en arrière</translation>
    </message>
    <message>
        <source>− 1 h</source>
        <translation>− 1 h</translation>
    </message>
    <message>
        <source>One hour back</source>
        <translation>Une heure en arrière</translation>
    </message>
    <message>
        <source>+ 1 h</source>
        <translation>+ 1 h</translation>
    </message>
    <message>
        <source>One hour forward</source>
        <translation>Une heure en avant</translation>
    </message>
    <message>
        <source>+ 1 sol</source>
        <translation>+ 1 sol</translation>
    </message>
    <message>
        <source>One sol forward</source>
        <translation>Un sol en avant</translation>
    </message>
    <message>
        <source>&amp;Now</source>
        <translation>Mainte&amp;nant</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Maintenant</translation>
    </message>
    <message>
        <source>Mars Time (not now)</source>
        <translation>Heure martienne (pas maintenant)</translation>
    </message>
    <message>
        <source>Now, by the computer&apos;s clock</source>
        <translation>Maintenant, selon l’horloge de l’ordinateur</translation>
    </message>
    <message>
        <source>Not now: the moment chosen</source>
        <translation>Pas maintenant&#xa0;: le moment choisi</translation>
    </message>
    <message>
        <source>%1 is outside 1800 to 2199, the years the standard Mars time&apos;s equations are fitted to</source>
        <extracomment>%1 is the moment in quotes, as typed or stepped to: &apos;2200-01-01T00:00:00Z&apos;.</extracomment>
        <translation>%1 est en dehors de la période de 1800 à 2199, les années sur lesquelles sont ajustées les équations de l&apos;heure martienne standard</translation>
    </message>
    <message>
        <source>&amp;Sun&apos;s path</source>
        <translation>Course du &amp;Soleil</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::OrbitView</name>
    <message>
        <source>Orbits of Earth and Mars</source>
        <translation>Orbites de la Terre et de Mars</translation>
    </message>
    <message>
        <source>perihelion</source>
        <translation>périhélie</translation>
    </message>
    <message>
        <source>aphelion</source>
        <translation>aphélie</translation>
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
        <translation>Terre</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Mars %1 AU from the Sun, Ls %2°; Earth %3 AU away, %4 minutes of light</source>
        <translation>Mars à %1 UA du Soleil, Ls %2°&#xa0;; la Terre à %3 UA, %4 minutes de lumière</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::SunPathView</name>
    <message>
        <source>Sun&apos;s path</source>
        <translation>Course du Soleil</translation>
    </message>
    <message>
        <source>the Sun&apos;s elevation by LTST</source>
        <translation>hauteur du Soleil selon le LTST</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>%1 is a lander&apos;s name, %2 the region where it stands: &quot;Curiosity (Gale crater)&quot;.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>sunrise %1</source>
        <translation>lever %1</translation>
    </message>
    <message>
        <source>sunset %1</source>
        <translation>coucher %1</translation>
    </message>
    <message>
        <source>Polar day: the Sun does not set</source>
        <translation>Jour polaire&#xa0;: le Soleil ne se couche pas</translation>
    </message>
    <message>
        <source>Polar night: the Sun does not rise</source>
        <translation>Nuit polaire&#xa0;: le Soleil ne se lève pas</translation>
    </message>
    <message>
        <source>No lander is chosen: tick one under Show landers.</source>
        <translation>Aucun atterrisseur n&apos;est choisi&#xa0;: cochez-en un sous «&#xa0;Atterrisseurs affichés&#xa0;».</translation>
    </message>
    <message>
        <source>highest %1 at %2 LTST</source>
        <extracomment>%1 is the Sun&apos;s elevation at its highest, &quot;82.8°&quot; or &quot;−4.9°&quot;; %2 its LTST, &quot;12:00&quot;.</extracomment>
        <translation>au plus haut %1 à %2 LTST</translation>
    </message>
    <message>
        <source>%1: polar day, the Sun stays above the horizon all sol; %2, lowest %3 at %4 LTST.</source>
        <translation>%1&#xa0;: jour polaire, le Soleil reste au-dessus de l&apos;horizon tout le sol&#xa0;; %2, au plus bas %3 à %4 LTST.</translation>
    </message>
    <message>
        <source>%1: polar night, the Sun stays below the horizon all sol; %2.</source>
        <translation>%1&#xa0;: nuit polaire, le Soleil reste sous l&apos;horizon tout le sol&#xa0;; %2.</translation>
    </message>
    <message>
        <source>%1: sunrise %2 and sunset %3 LTST; %4.</source>
        <translation>%1&#xa0;: lever du Soleil à %2 et coucher à %3 LTST&#xa0;; %4.</translation>
    </message>
    <message>
        <source>%1: sunrise %2 LTST, and no sunset this sol; %3.</source>
        <translation>%1&#xa0;: lever du Soleil à %2 LTST, et pas de coucher ce sol&#xa0;; %3.</translation>
    </message>
    <message>
        <source>%1: no sunrise this sol, and sunset %2 LTST; %3.</source>
        <translation>%1&#xa0;: pas de lever du Soleil ce sol, et coucher à %2 LTST&#xa0;; %3.</translation>
    </message>
</context>
</TS>
