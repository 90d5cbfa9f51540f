<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="en">
<context>
    <name>AccessibilityBusGuard</name>
    <message>
        <source>%1: %2 did not answer within %3 ms; the window shows without screen reader support this time</source>
        <extracomment>%1 is the program&apos;s name, %2 what did not answer (such as &quot;the accessibility bus (unix:path=...)&quot;), %3 a number</extracomment>
        <translation>%1: %2 не відповіла протягом %3 мс; цього разу вікно показано без підтримки зчитувача екрана</translation>
    </message>
    <message>
        <source>the accessibility bus (%1)</source>
        <extracomment>%1 is the bus&apos;s D-Bus address</extracomment>
        <translation>шина доступності (%1)</translation>
    </message>
    <message>
        <source>the session bus</source>
        <extracomment>What did not answer, in the line that the window shows without screen reader support</extracomment>
        <translation>сеансова шина</translation>
    </message>
    <message>
        <source>org.a11y.Bus on the session bus</source>
        <extracomment>What did not answer: org.a11y.Bus is the accessibility service&apos;s D-Bus name, kept as it is</extracomment>
        <translation>служба org.a11y.Bus на сеансовій шині</translation>
    </message>
    <message>
        <source>%1: the accessibility bus address %2 is no unix socket; the window shows without screen reader support this time</source>
        <extracomment>%1 is the program&apos;s name, %2 the D-Bus address it was given for the accessibility bus</extracomment>
        <translation>%1: адреса шини доступності %2 не є unix-сокетом; цього разу вікно показано без підтримки зчитувача екрана</translation>
    </message>
</context>
<context>
    <name>DesktopFiles</name>
    <message>
        <source>Orlavo Counter</source>
        <extracomment>The program&apos;s name in menus and software centres (desktop entry Name, metainfo name). A name: keep &quot;Orlavo Counter&quot; as it is.</extracomment>
        <translation>Orlavo Counter</translation>
    </message>
    <message>
        <source>Countdown to 2000</source>
        <extracomment>What the program is, shown with its name in menus (desktop entry GenericName). 2000 is the year counted down to.</extracomment>
        <translation>Зворотний відлік до 2000</translation>
    </message>
    <message>
        <source>Count down the seconds, minutes, hours, days and months to 1 January 2000</source>
        <extracomment>The menu entry&apos;s tooltip (desktop entry Comment).</extracomment>
        <translation>Зворотний відлік секунд, хвилин, годин, днів і місяців до 1 січня 2000 року</translation>
    </message>
    <message>
        <source>countdown;millennium;2000;timer;</source>
        <extracomment>Words a menu&apos;s search finds the program by (desktop entry Keywords): each ends with a semicolon, no spaces around them. Keeping the English words as well helps.</extracomment>
        <translation>countdown;millennium;2000;timer;зворотний відлік;відлік;тисячоліття;міленіум;таймер;</translation>
    </message>
    <message>
        <source>Count down to the year 2000</source>
        <extracomment>The one line under the program&apos;s name in software centres (metainfo summary).</extracomment>
        <translation>Зворотний відлік до 2000 року</translation>
    </message>
    <message>
        <source>Orlavo Counter shows, in one small window, how many seconds, minutes, hours, days and months remain until 1 January 2000, 00:00:00 local time. The figures change with every second of the clock and follow your regional formats for dates, times and digit grouping.</source>
        <extracomment>The first paragraph of the program&apos;s description in software centres (metainfo description). The figures are the counts of the window; &quot;regional formats&quot; are the desktop&apos;s settings for the way dates, times and numbers are written.</extracomment>
        <translation>Orlavo Counter показує в одному невеликому вікні, скільки секунд, хвилин, годин, днів і місяців лишилося до 1 січня 2000 року, 00:00:00 за місцевим часом. Числа змінюються з кожною секундою й відповідають вашим регіональним форматам дати, часу та групування цифр.</translation>
    </message>
    <message>
        <source>When the moment arrives, or when the program is started after it, the window makes way for one message that announces the new year.</source>
        <extracomment>The second paragraph of the description in software centres (metainfo description): once 2000 has come, the window gives way to the arrival message (&quot;Orlavo has arrived.&quot;).</extracomment>
        <translation>Коли настає ця мить або якщо програму запущено пізніше, вікно поступається місцем єдиному повідомленню, яке сповіщає про новий рік.</translation>
    </message>
</context>
<context>
    <name>DisplayGuard</name>
    <message>
        <source>%1: cannot start: %2 (QT_QPA_PLATFORM=&quot;%3&quot;); the platforms available are: %4</source>
        <extracomment>Written to standard error when the program cannot start: %1 is the program&apos;s name, %2 Qt&apos;s reason (in English), %3 the setting as it stands, %4 the platforms&apos; names (such as &quot;minimal, offscreen, xcb&quot;)</extracomment>
        <translation>%1: не вдалося запустити: %2 (QT_QPA_PLATFORM=&quot;%3&quot;); доступні платформи: %4</translation>
    </message>
    <message>
        <source>%1: no display to show its window on: %2 (DISPLAY=&quot;%3&quot;, WAYLAND_DISPLAY=&quot;%4&quot;); start it from a desktop session; under a virtual display such as xvfb-run -a %1 it runs unseen until Ctrl+C ends it</source>
        <extracomment>Written to standard error when there is no display: %1 is the program&apos;s name (also in the command xvfb-run -a %1, kept as it is), %2 Qt&apos;s reason (in English), %3 and %4 the settings as they stand</extracomment>
        <translation>%1: немає дисплея, на якому можна показати вікно: %2 (DISPLAY=&quot;%3&quot;, WAYLAND_DISPLAY=&quot;%4&quot;); запустіть програму із сеансу стільниці; на віртуальному дисплеї, наприклад за допомогою xvfb-run -a %1, вона працює непомітно, доки її не завершить Ctrl+C</translation>
    </message>
    <message>
        <source>the screen&apos;s scale factor is %1</source>
        <extracomment>Why the window cannot show: %1 is the scale factor as Qt read it (such as 0, -1 or nan)</extracomment>
        <translation>коефіцієнт масштабування екрана дорівнює %1</translation>
    </message>
    <message>
        <source>at a scale factor of %1 it would be %2 x %3 pixels</source>
        <extracomment>Why the window cannot show: %1 is the scale factor, %2 x %3 the window&apos;s width and height</extracomment>
        <translation>з коефіцієнтом масштабування %1 його розмір становив би %2 x %3 пікселів</translation>
    </message>
    <message>
        <source>there is no screen</source>
        <extracomment>Why the window cannot show</extracomment>
        <translation>екрана немає</translation>
    </message>
    <message>
        <source>the screen has no room (%1 x %2)</source>
        <extracomment>Why the window cannot show: %1 x %2 are the screen&apos;s width and height</extracomment>
        <translation>на екрані немає місця (%1 x %2)</translation>
    </message>
    <message>
        <source>%1: cannot show its window: %2 (QT_SCALE_FACTOR=&quot;%3&quot;, QT_SCREEN_SCALE_FACTORS=&quot;%4&quot;)</source>
        <extracomment>Written to standard error when the window cannot show: %1 is the program&apos;s name, %2 why (one of the reasons &quot;the screen&apos;s scale factor is %1&quot; and the like), %3 and %4 the settings as they stand</extracomment>
        <translation>%1: не вдалося показати вікно: %2 (QT_SCALE_FACTOR=&quot;%3&quot;, QT_SCREEN_SCALE_FACTORS=&quot;%4&quot;)</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 ms</source>
        <extracomment>Why there is no display, in place of Qt&apos;s reason: %1 is the display&apos;s name (such as &quot;:0&quot; or &quot;wayland-0&quot;), %2 a number</extracomment>
        <translation>%1 не відповів протягом %2 мс</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Idrisel, Pellmoor, Netherlands</source>
        <extracomment>The About message&apos;s second line, under the program&apos;s name: the town Idrisel, the maker Pellmoor (both names stay as they are) and the country.</extracomment>
        <translation>Idrisel, Pellmoor, Нідерланди</translation>
    </message>
    <message>
        <source>Orlavo has arrived.</source>
        <extracomment>The arrival message&apos;s first line, shown when 1 January 2000 has come: Orlavo (a name, kept as it is) is what the program counted down to.</extracomment>
        <translation>Orlavo вже тут.</translation>
    </message>
    <message>
        <source>The year of Aquarius.</source>
        <extracomment>The arrival message&apos;s second line: 2000 as the year of the water-bearer.</extracomment>
        <translation>Рік Водолія.</translation>
    </message>
    <message>
        <source>Computers aren&apos;t that fond of water.</source>
        <extracomment>The arrival message&apos;s third line, a joke on the year 2000 problem, after Aquarius.</extracomment>
        <translation>Комп’ютери не дуже люблять воду.</translation>
    </message>
    <message>
        <source>Experiencing beserk PC problems?</source>
        <extracomment>The arrival message&apos;s fourth line, the joke&apos;s end: an offer of help from the maker, whose name and address follow. &quot;beserk&quot; means berserk: wildly wrong.</extracomment>
        <translation>Ваш ПК геть сказився?</translation>
    </message>
    <message>
        <source>The date and time &quot;%1&quot; cannot be read back under the regional settings %2, so Orlavo Counter cannot count down and ends.</source>
        <extracomment>Shown in a message and written to standard error when the program cannot count: %1 is the date and time as the user&apos;s regional settings write it, %2 the settings&apos; name (de_DE).</extracomment>
        <translation>Дату й час «%1» не вдається прочитати назад із регіональними параметрами %2, тому Orlavo Counter не може вести зворотний відлік і завершує роботу.</translation>
    </message>
    <message>
        <source>About Orlavo Counter</source>
        <extracomment>The About message&apos;s title; the message opens from the &quot;?&quot; button.</extracomment>
        <translation>Про Orlavo Counter</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <extracomment>The same button on GNOME and GTK desktops, with its access key after the &amp;, written as GTK writes its &quot;_OK&quot; (an &amp; in place of the underscore).</extracomment>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <extracomment>The button that closes the program&apos;s messages (About, the arrival message), in Qt&apos;s own words: where Qt ships a translation of its own, Qt&apos;s wins. Write it as the desktop&apos;s other programs do (GTK&apos;s &quot;_OK&quot; without its underscore).</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SecondAlarm</name>
    <message>
        <source>the kernel will not create a timer (%1); ticking on a Qt timer from now on</source>
        <extracomment>Written to standard error when the system refuses the program a timer of its own (in a sandbox, say); %1 is the system&apos;s reason, in the system&apos;s words (such as &quot;Operation not permitted&quot;)</extracomment>
        <translation>ядро не дозволяє створити таймер (%1); надалі використовується таймер Qt</translation>
    </message>
    <message>
        <source>the kernel will not set a timer (%1); ticking on a Qt timer from now on</source>
        <extracomment>As &quot;the kernel will not create a timer (%1)...&quot;, for the timer it made but will not set (arm or stop)</extracomment>
        <translation>ядро не дозволяє встановити таймер (%1); надалі використовується таймер Qt</translation>
    </message>
</context>
<context>
    <name>fMain</name>
    <message numerus="yes">
        <source>%1 seconds till 2000</source>
        <extracomment>What a screen reader says for the large figure: %1 is the number of seconds left until 1 January 2000 (2000 is that year), in the user&apos;s digits and without group separators, so that a voice reads one number. It is the first thing heard as the window appears. Heard, never shown.</extracomment>
        <translation>
            <numerusform>%1 секунда до 2000 року</numerusform>
            <numerusform>%1 секунди до 2000 року</numerusform>
            <numerusform>%1 секунд до 2000 року</numerusform>
        </translation>
    </message>
    <message>
        <source>Counting till 2000</source>
        <extracomment>The window&apos;s title: the program counts down to 1 January 2000 (2000 is that year). The window is 304 px wide: keep the title within 228 px in a bold 11 pt title-bar font.</extracomment>
        <translation>Зворотний відлік до 2000</translation>
    </message>
    <message>
        <source>About Orlavo Counter</source>
        <extracomment>What a screen reader says for the &quot;?&quot; button, which shows the About message. Heard, never shown.</extracomment>
        <translation>Про Orlavo Counter</translation>
    </message>
    <message>
        <source>Today:</source>
        <extracomment>Caption before the current date and time. Bold, 8.25 pt, with 49 px of room before the date: keep it short.</extracomment>
        <translation>Зараз:</translation>
    </message>
    <message>
        <source>seconds till 2000</source>
        <extracomment>The headline&apos;s text until the first count replaces it with the seconds left until 1 January 2000 (2000 is that year); the window never shows it. 24 pt, 274 px wide.</extracomment>
        <translation>секунд до 2000 року</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <extracomment>Caption of the seconds left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.</extracomment>
        <translation>Секунди:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <extracomment>Caption of the minutes left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.</extracomment>
        <translation>Хвилини:</translation>
    </message>
    <message>
        <source>Hours:</source>
        <extracomment>Caption of the hours left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.</extracomment>
        <translation>Години:</translation>
    </message>
    <message>
        <source>Days:</source>
        <extracomment>Caption of the days left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.</extracomment>
        <translation>Дні:</translation>
    </message>
    <message>
        <source>Months:</source>
        <extracomment>Caption of the months left until 1 January 2000. Bold, 8.25 pt, with 84 px of room before its figure.</extracomment>
        <translation>Місяці:</translation>
    </message>
</context>
</TS>
