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
        <extracomment>The length of the sol; keep the point before the milliseconds, as every number in the window has one (54379.525, 39.0°).</extracomment>
        <translation>Sol = 24:39:35.244</translation>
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
        <extracomment>The button that ends the program. It keeps its size in every language: at most about 15 letters.</extracomment>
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
    <name>Calendar</name>
    <message>
        <source>the computer&apos;s clock reads %1, which is %2</source>
        <extracomment>%1 is the clock&apos;s moment, &quot;1860-01-01 00:00:00 UTC (@-3471292800)&quot;; %2 is one of the two lines below.</extracomment>
        <translation>el reloj del ordenador marca %1, que es %2</translation>
    </message>
    <message>
        <source>before the calendar&apos;s first sol, %1</source>
        <extracomment>%1 is the calendar&apos;s first moment, &quot;1873-12-30 12:59:23 UTC (@-3029569237)&quot;.</extracomment>
        <translation>anterior al primer sol del calendario, %1</translation>
    </message>
    <message>
        <source>beyond the last sol the calendar numbers, %1</source>
        <extracomment>%1 is the calendar&apos;s last moment, &quot;6043122-05-14 08:26:37 UTC (@190640355179197)&quot;.</extracomment>
        <translation>posterior al último sol que numera el calendario, %1</translation>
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
        <translation>Hora local</translation>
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
        <translation>Año marciano</translation>
    </message>
    <message>
        <source>Ls</source>
        <translation>Ls</translation>
    </message>
    <message>
        <source>Season</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Selvane date</source>
        <translation>Fecha de Selvane</translation>
    </message>
    <message>
        <source>Selvane&apos;s Mars Sol Date</source>
        <translation>Mars Sol Date de Selvane</translation>
    </message>
    <message>
        <source>Time of sol</source>
        <translation>Hora del sol</translation>
    </message>
    <message>
        <source>Selvane time of sol</source>
        <translation>Hora del sol de Selvane</translation>
    </message>
    <message>
        <source>, sol %1 (approximate), %2</source>
        <translation>, sol %1 (aproximado), %2</translation>
    </message>
    <message>
        <source>, sol %1, %2</source>
        <translation>, sol %1, %2</translation>
    </message>
    <message>
        <source>, before its first sol</source>
        <translation>, antes de su primer sol</translation>
    </message>
    <message>
        <source>, LTST %1, Sun %2</source>
        <translation>, LTST %1, altura del Sol %2</translation>
    </message>
    <message>
        <source>polar day</source>
        <translation>día polar</translation>
    </message>
    <message>
        <source>, polar day</source>
        <translation>, día polar</translation>
    </message>
    <message>
        <source>polar night</source>
        <translation>noche polar</translation>
    </message>
    <message>
        <source>, polar night</source>
        <translation>, noche polar</translation>
    </message>
    <message>
        <source>, sunrise %1</source>
        <translation>, salida del Sol %1</translation>
    </message>
    <message>
        <source>, sunset %1</source>
        <translation>, puesta del Sol %1</translation>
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
        <translation> (finalizada el %1)</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>on the horizon</source>
        <translation>en el horizonte</translation>
    </message>
    <message>
        <source>%1° up</source>
        <translation>%1° sobre el horizonte</translation>
    </message>
    <message>
        <source>%1° down</source>
        <translation>%1° bajo el horizonte</translation>
    </message>
</context>
<context>
    <name>Season</name>
    <message>
        <source>northern spring</source>
        <translation>primavera boreal</translation>
    </message>
    <message>
        <source>northern summer</source>
        <translation>verano boreal</translation>
    </message>
    <message>
        <source>northern autumn</source>
        <translation>otoño boreal</translation>
    </message>
    <message>
        <source>northern winter</source>
        <translation>invierno boreal</translation>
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
        <translation>Uso: selvane [-h | --help | -V | -v | --version]
Muestra el Mars Sol Date, la fecha de un calendario marciano de doce meses y un
reloj de siete segmentos con la hora del sol en una pequeña ventana, según el
reloj del ordenador; sus tres botones de modo eligen cómo divide el reloj el
sol. Hora de Marte... en el menú de la ventana abre una segunda ventana: el
tiempo marciano coordinado, el sol y la hora local de los módulos de
aterrizaje, y un mapa del día y la noche en Marte.
Se ejecuta un solo Selvane por sesión y pantalla: volver a iniciarlo trae
al frente la ventana abierta. No admite otros argumentos: DISPLAY o
WAYLAND_DISPLAY eligen la pantalla.

Teclas: Tab y Mayús+Tab pasan entre el botón de modo elegido y «Volver a la
Tierra»; las flechas eligen un modo; Mayús+F10, la tecla Menú o un clic derecho
abren el menú de la ventana (Mover, Cerrar, Hora de Marte..., Acerca de
Selvane...); Intro, Esc y Alt+F4 terminan el programa.

Archivos: la ventana Hora de Marte guarda los módulos elegidos, su tamaño y su
posición en $XDG_CONFIG_HOME/selvane/selvane.conf
(~/.config/selvane/selvane.conf).

Más en selvane(1) y en README.md en la raíz del código fuente de Selvane;
selvane-date(1) muestra el mismo reloj en un terminal.
</translation>
    </message>
    <message>
        <source> (set DISPLAY to choose the X display)</source>
        <extracomment>Follows &quot;unknown argument &apos;-display&apos;: selvane takes no arguments&quot;; keep the space before the parenthesis, as the language wants it.</extracomment>
        <translation> (defina DISPLAY para elegir la pantalla X)</translation>
    </message>
    <message>
        <source>unknown argument %1: selvane takes no arguments%2</source>
        <extracomment>%1 is the argument, in quotes: &apos;--bogus&apos;. %2 is empty, or the hint &quot; (set DISPLAY to choose the X display)&quot;, translated above.</extracomment>
        <translation>argumento desconocido %1: selvane no admite argumentos%2</translation>
    </message>
    <message>
        <source>cannot write the help: %1</source>
        <extracomment>%1 is the system&apos;s reason, as &quot;No space left on device&quot;.</extracomment>
        <translation>no se puede escribir la ayuda: %1</translation>
    </message>
    <message>
        <source>cannot write the version: %1</source>
        <extracomment>%1 is the system&apos;s reason, as &quot;No space left on device&quot;.</extracomment>
        <translation>no se puede escribir la versión: %1</translation>
    </message>
    <message>
        <source>lost the connection to the X display %1</source>
        <extracomment>%1 is the value of DISPLAY, in quotes: &apos;:0&apos;.</extracomment>
        <translation>se perdió la conexión con la pantalla X %1</translation>
    </message>
    <message>
        <source>lost the connection to the Wayland display %1</source>
        <extracomment>%1 is the Wayland display&apos;s name, in quotes: &apos;wayland-0&apos;.</extracomment>
        <translation>se perdió la conexión con la pantalla Wayland %1</translation>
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
        <translation>tras el espacio debe ir una hora</translation>
    </message>
    <message>
        <source>a time of day must follow the &apos;T&apos;</source>
        <translation>tras la &apos;T&apos; debe ir una hora</translation>
    </message>
    <message>
        <source>unexpected %1 after the time zone</source>
        <translation>%1 inesperado tras la zona horaria</translation>
    </message>
    <message>
        <source>a time zone needs a time of day before it, as in 1998-05-31T00:00Z</source>
        <translation>una zona horaria necesita una hora delante, como en 1998-05-31T00:00Z</translation>
    </message>
    <message>
        <source>unexpected %1 after the date</source>
        <translation>%1 inesperado tras la fecha</translation>
    </message>
    <message>
        <source>the year needs four digits</source>
        <translation>el año necesita cuatro cifras</translation>
    </message>
    <message>
        <source>the week needs two digits, as in 1998-W22-7</source>
        <translation>la semana necesita dos cifras, como en 1998-W22-7</translation>
    </message>
    <message>
        <source>a week date needs its weekday, as in 1998-W22-7</source>
        <translation>una fecha de semana necesita su día de la semana, como en 1998-W22-7</translation>
    </message>
    <message>
        <source>the weekday needs one digit, 1 (Monday) to 7 (Sunday)</source>
        <translation>el día de la semana necesita una cifra, de 1 (lunes) a 7 (domingo)</translation>
    </message>
    <message>
        <source>after the year come two digits of the month or three of the day of the year</source>
        <translation>tras el año van dos cifras del mes o tres del día del año</translation>
    </message>
    <message>
        <source>a month needs its day, as in 1998-05-31</source>
        <translation>un mes necesita su día, como en 1998-05-31</translation>
    </message>
    <message>
        <source>the day needs two digits</source>
        <translation>el día necesita dos cifras</translation>
    </message>
    <message>
        <source>a week date in the basic form has three digits after the W, as in 1998W227</source>
        <translation>una fecha de semana en la forma básica tiene tres cifras tras la W, como en 1998W227</translation>
    </message>
    <message>
        <source>a date in the basic form has eight digits (19980531) or seven (1998151)</source>
        <translation>una fecha en la forma básica tiene ocho cifras (19980531) o siete (1998151)</translation>
    </message>
    <message>
        <source>a time of day needs a date before it, as in 1998-05-31T15:01:37Z</source>
        <translation>una hora necesita una fecha delante, como en 1998-05-31T15:01:37Z</translation>
    </message>
    <message>
        <source>%1 is neither Unix seconds nor an ISO 8601 date-time</source>
        <translation>%1 no es ni un número de segundos Unix ni una fecha y hora ISO 8601</translation>
    </message>
    <message>
        <source>month %1 is out of range</source>
        <translation>el mes %1 está fuera de rango</translation>
    </message>
    <message>
        <source>day %1 is out of range: %2-%3 has %4 days</source>
        <translation>el día %1 está fuera de rango: %2-%3 tiene %4 días</translation>
    </message>
    <message>
        <source>day %1 is out of range: %2 has %3 days</source>
        <translation>el día %1 está fuera de rango: %2 tiene %3 días</translation>
    </message>
    <message>
        <source>week %1 is out of range: %2 has %3 weeks</source>
        <translation>la semana %1 está fuera de rango: %2 tiene %3 semanas</translation>
    </message>
    <message>
        <source>weekday %1 is out of range: 1 is Monday, 7 Sunday</source>
        <translation>el día de la semana %1 está fuera de rango: 1 es el lunes, 7 el domingo</translation>
    </message>
    <message>
        <source>the hour needs two digits</source>
        <translation>la hora necesita dos cifras</translation>
    </message>
    <message>
        <source>a time in the basic form has two, four or six digits, as in 150137</source>
        <translation>una hora en la forma básica tiene dos, cuatro o seis cifras, como en 150137</translation>
    </message>
    <message>
        <source>the date and the time mix the basic and the extended form</source>
        <translation>la fecha y la hora mezclan la forma básica y la extendida</translation>
    </message>
    <message>
        <source>the minute needs two digits</source>
        <translation>el minuto necesita dos cifras</translation>
    </message>
    <message>
        <source>the second needs two digits</source>
        <translation>el segundo necesita dos cifras</translation>
    </message>
    <message>
        <source>the decimal sign &apos;%1&apos; needs digits after it</source>
        <translation>tras el signo decimal &apos;%1&apos; deben ir cifras</translation>
    </message>
    <message>
        <source>the time has more than one fraction</source>
        <translation>la hora tiene más de una fracción</translation>
    </message>
    <message>
        <source>only the last part of the time may have a fraction</source>
        <translation>solo la última parte de la hora puede tener fracción</translation>
    </message>
    <message>
        <source>hour %1 is out of range</source>
        <translation>la hora %1 está fuera de rango</translation>
    </message>
    <message>
        <source>minute %1 is out of range</source>
        <translation>el minuto %1 está fuera de rango</translation>
    </message>
    <message>
        <source>second %1 is out of range</source>
        <translation>el segundo %1 está fuera de rango</translation>
    </message>
    <message>
        <source>hour 24 is only 24:00:00, the end of the day</source>
        <translation>la hora 24 solo puede ser 24:00:00, el final del día</translation>
    </message>
    <message>
        <source>unexpected %1 after the time</source>
        <translation>%1 inesperado tras la hora</translation>
    </message>
    <message>
        <source>the offset %1 needs two minute digits</source>
        <translation>el desfase %1 necesita dos cifras de minutos</translation>
    </message>
    <message>
        <source>the offset %1 needs two hour digits</source>
        <translation>el desfase %1 necesita dos cifras de horas</translation>
    </message>
    <message>
        <source>the offset %1 is not +hh, +hhmm or +hh:mm</source>
        <translation>el desfase %1 no es +hh, +hhmm o +hh:mm</translation>
    </message>
    <message>
        <source>the offset %1 is out of range (at most 23:59)</source>
        <translation>el desfase %1 está fuera de rango (como mucho 23:59)</translation>
    </message>
    <message>
        <source>before 1800, where the standard Mars time begins (the earliest time is %1)</source>
        <translation>anterior a 1800, cuando empieza la hora estándar de Marte (el momento más temprano es %1)</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 es %2</translation>
    </message>
    <message>
        <source>%1 (%2) is %3</source>
        <translation>%1 (%2) es %3</translation>
    </message>
    <message>
        <source>%1 is out of range</source>
        <translation>%1 está fuera de rango</translation>
    </message>
    <message>
        <source>%1 is not a number of seconds after &apos;@&apos;</source>
        <translation>%1 no es un número de segundos tras &apos;@&apos;</translation>
    </message>
    <message>
        <source>%1 does not exist in the local time zone (the clocks skip it); add Z or an offset</source>
        <translation>%1 no existe en la zona horaria local (los relojes se lo saltan); añada Z o un desfase</translation>
    </message>
    <message>
        <source>%1: second 60 is a leap second, which comes only at 23:59:60 UTC</source>
        <translation>%1: el segundo 60 es un segundo intercalar, que solo llega a las 23:59:60 UTC</translation>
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
        <translation>Mapa del día y la noche en Marte</translation>
    </message>
    <message>
        <source>The Sun is overhead at %1 %2.</source>
        <translation>El Sol está en el cenit en %1 %2.</translation>
    </message>
    <message>
        <source>Day at %1.</source>
        <translation>Es de día en %1.</translation>
    </message>
    <message>
        <source>Night at %1.</source>
        <translation>Es de noche en %1.</translation>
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
        <translation>Módulo</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>Mission time</source>
        <translation>Hora de misión</translation>
    </message>
    <message>
        <source>LTST</source>
        <translation>LTST</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Altura del Sol</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Puesta</translation>
    </message>
    <message>
        <source>%1° down</source>
        <translation>%1° bajo el horizonte</translation>
    </message>
    <message>
        <source>No lander is chosen.</source>
        <translation>No se ha elegido ningún módulo.</translation>
    </message>
    <message>
        <source>Sunrise and sunset of each lander&apos;s local sol, in local time (%1).</source>
        <translation>Salida y puesta del Sol durante el sol local de cada módulo, en hora local (%1).</translation>
    </message>
    <message>
        <source>%1 (ended %2)</source>
        <translation>%1 (finalizada el %2)</translation>
    </message>
    <message>
        <source>≈ approximate: not read from the mission&apos;s own clock but worked out here (the Vikings&apos; Lander Local Time runs in Earth hours, to 24:39:35); near local midnight it can be one sol off the mission&apos;s own count.</source>
        <translation>≈ aproximado: no se lee del reloj de la misión, sino que se calcula aquí (el Lander Local Time de los Viking cuenta en horas terrestres, hasta 24:39:35); cerca de la medianoche local puede diferir en un sol de la cuenta de la misión.</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::MarsTimeWindow</name>
    <message>
        <source>Mars Time</source>
        <translation>Hora de Marte</translation>
    </message>
    <message>
        <source>Landers</source>
        <translation>Módulos de aterrizaje</translation>
    </message>
    <message>
        <source>Show landers</source>
        <translation>Módulos mostrados</translation>
    </message>
    <message>
        <source>Landers shown in the table and on the map</source>
        <translation>Módulos mostrados en la tabla y en el mapa</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Tierra</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Marte</translation>
    </message>
    <message>
        <source>Selvane</source>
        <translation>Selvane</translation>
    </message>
    <message>
        <source>&amp;Day and night</source>
        <translation>&amp;Día y noche</translation>
    </message>
    <message>
        <source>&amp;Orbits</source>
        <translation>Ó&amp;rbitas</translation>
    </message>
    <message>
        <source>&amp;Moment:</source>
        <translation>&amp;Momento:</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Momento</translation>
    </message>
    <message>
        <source>A moment as selvane-date --at reads it: 2026-01-09T12:00Z, 2026-01-09 14:30 (local time), @1767960000, today or now. Up and Down step an hour, Page Up and Page Down a sol.</source>
        <translation>Un momento tal como lo lee selvane-date --at: 2026-01-09T12:00Z, 2026-01-09 14:30 (hora local), @1767960000, today o now. Arriba y Abajo avanzan o retroceden una hora; Re Pág y Av Pág, un sol.</translation>
    </message>
    <message>
        <source>− 1 sol</source>
        <translation>− 1 sol</translation>
    </message>
    <message>
        <source>One sol back</source>
        <translation>Un sol atrás</translation>
    </message>
    <message>
        <source>− 1 h</source>
        <translation>− 1 h</translation>
    </message>
    <message>
        <source>One hour back</source>
        <translation>Una hora atrás</translation>
    </message>
    <message>
        <source>+ 1 h</source>
        <translation>+ 1 h</translation>
    </message>
    <message>
        <source>One hour forward</source>
        <translation>Una hora adelante</translation>
    </message>
    <message>
        <source>+ 1 sol</source>
        <translation>+ 1 sol</translation>
    </message>
    <message>
        <source>One sol forward</source>
        <translation>Un sol adelante</translation>
    </message>
    <message>
        <source>&amp;Now</source>
        <translation>&amp;Ahora</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Ahora</translation>
    </message>
    <message>
        <source>Mars Time (not now)</source>
        <translation>Hora de Marte (no ahora)</translation>
    </message>
    <message>
        <source>Now, by the computer&apos;s clock</source>
        <translation>Ahora, según el reloj del ordenador</translation>
    </message>
    <message>
        <source>Not now: the moment chosen</source>
        <translation>No ahora: el momento elegido</translation>
    </message>
    <message>
        <source>%1 is outside 1800 to 2199, the years the standard Mars time&apos;s equations are fitted to</source>
        <extracomment>%1 is the moment in quotes, as typed or stepped to: &apos;2200-01-01T00:00:00Z&apos;.</extracomment>
        <translation>%1 está fuera del intervalo de 1800 a 2199, los años a los que se ajustan las ecuaciones de la hora estándar de Marte</translation>
    </message>
    <message>
        <source>&amp;Sun&apos;s path</source>
        <translation>Trayectoria del &amp;Sol</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::OrbitView</name>
    <message>
        <source>Orbits of Earth and Mars</source>
        <translation>Órbitas de la Tierra y de Marte</translation>
    </message>
    <message>
        <source>perihelion</source>
        <translation>perihelio</translation>
    </message>
    <message>
        <source>aphelion</source>
        <translation>afelio</translation>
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
        <translation>Tierra</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Marte</translation>
    </message>
    <message>
        <source>Mars %1 AU from the Sun, Ls %2°; Earth %3 AU away, %4 minutes of light</source>
        <translation>Marte a %1 UA del Sol, Ls %2°; la Tierra a %3 UA, %4 minutos de luz</translation>
    </message>
</context>
<context>
    <name>selvane::marstime::SunPathView</name>
    <message>
        <source>Sun&apos;s path</source>
        <translation>Trayectoria del Sol</translation>
    </message>
    <message>
        <source>the Sun&apos;s elevation by LTST</source>
        <translation>altura del Sol según el LTST</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>%1 is a lander&apos;s name, %2 the region where it stands: &quot;Curiosity (Gale crater)&quot;.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>sunrise %1</source>
        <translation>salida %1</translation>
    </message>
    <message>
        <source>sunset %1</source>
        <translation>puesta %1</translation>
    </message>
    <message>
        <source>Polar day: the Sun does not set</source>
        <translation>Día polar: el Sol no se pone</translation>
    </message>
    <message>
        <source>Polar night: the Sun does not rise</source>
        <translation>Noche polar: el Sol no sale</translation>
    </message>
    <message>
        <source>No lander is chosen: tick one under Show landers.</source>
        <translation>No se ha elegido ningún módulo: marque uno en «Módulos mostrados».</translation>
    </message>
    <message>
        <source>highest %1 at %2 LTST</source>
        <extracomment>%1 is the Sun&apos;s elevation at its highest, &quot;82.8°&quot; or &quot;−4.9°&quot;; %2 its LTST, &quot;12:00&quot;.</extracomment>
        <translation>más alto %1 a las %2 LTST</translation>
    </message>
    <message>
        <source>%1: polar day, the Sun stays above the horizon all sol; %2, lowest %3 at %4 LTST.</source>
        <translation>%1: día polar, el Sol se queda sobre el horizonte todo el sol; %2, más bajo %3 a las %4 LTST.</translation>
    </message>
    <message>
        <source>%1: polar night, the Sun stays below the horizon all sol; %2.</source>
        <translation>%1: noche polar, el Sol se queda bajo el horizonte todo el sol; %2.</translation>
    </message>
    <message>
        <source>%1: sunrise %2 and sunset %3 LTST; %4.</source>
        <translation>%1: salida del Sol a las %2 y puesta a las %3 LTST; %4.</translation>
    </message>
    <message>
        <source>%1: sunrise %2 LTST, and no sunset this sol; %3.</source>
        <translation>%1: salida del Sol a las %2 LTST, y sin puesta este sol; %3.</translation>
    </message>
    <message>
        <source>%1: no sunrise this sol, and sunset %2 LTST; %3.</source>
        <translation>%1: sin salida del Sol este sol, y puesta a las %2 LTST; %3.</translation>
    </message>
</context>
</TS>
