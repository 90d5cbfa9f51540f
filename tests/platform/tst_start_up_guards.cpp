// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the desktop may send before Qt starts, at its worst: displays and
// buses that take a connection and never answer, or never take it, an X
// greeting that announces more than it holds, answers of the wrong shape and
// addresses that would run a command. Each look ends in time, and nothing
// is read out of bounds or run.

#include "accessibility_bus_guard.h"
#include "desktop_probe.h"
#include "display_guard.h"
#include "fake_servers.h"
#include "platform_choice.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <atomic>
#include <dbus/dbus.h>

Q_DECLARE_METATYPE(FakeServer::Kind)

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds ShortWait{200};
// However busy the machine, a bounded wait ends well within this much more.
constexpr qint64 WaitSlackMs = 2000;

Deadline ShortDeadline()
{
    return std::chrono::steady_clock::now() + ShortWait;
}

// A display number of this test's own.
int TestDisplay()
{
    return 4000 + int(getpid() % 1000);
}

template <typename Integer>
void Append(QByteArray &bytes, Integer value)
{
    bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// An X server's greeting of `announced` screens, 1024 x 768 pixels, of
// which it holds `sent`; the first screen announces `depths` depths and
// holds one, which announces `visuals` visuals and holds none.
QByteArray Greeting(uint8_t announced, uint8_t sent, uint8_t depths = 0, uint16_t visuals = 0)
{
    QByteArray body;
    for (const uint32_t field : {0u, 0x200000u, 0x1fffffu, 0u})
        Append(body, field);       // release, resource id base and mask, motion buffer
    Append(body, uint16_t(4));     // vendor's length
    Append(body, uint16_t(65535)); // longest request
    Append(body, announced);
    body.append("\0\0\0\0\0\x08\xff\0\0\0\0"_ba.left(11)); // no pixmap formats, orders, keycodes, pad
    body.append("fake"_ba);
    for (uint8_t screen = 0; screen < sent; ++screen) {
        for (const uint32_t field : {0x100u + screen, 0x20u, 0xffffffu, 0u, 0u})
            Append(body, field); // root, colormap, white, black, input masks
        for (const uint16_t field :
             {uint16_t(1024), uint16_t(768), uint16_t(270), uint16_t(203), uint16_t(1), uint16_t(1)})
            Append(body, field);
        Append(body, uint32_t(0x21)); // root visual
        body.append("\0\0\x18"_ba.left(3));
        Append(body, screen == 0 ? depths : uint8_t(0));
    }
    if (sent > 0 && depths > 0) {
        // One depth, announcing visuals it does not hold.
        body.append("\x18\0"_ba.left(2));
        Append(body, visuals);
        body.append("\0\0\0\0"_ba.left(4));
    }
    QByteArray greeting("\x01\0"_ba.left(2));
    Append(greeting, uint16_t(11));
    Append(greeting, uint16_t(0));
    Append(greeting, uint16_t(body.size() / 4));
    return greeting + body;
}

// A session bus of the test's own, on which it owns org.a11y.Bus and answers
// Properties.GetAll with `reply`'s signature, a screen reader on where that
// is a{sv}; GetAddress names the same bus as the accessibility bus.
class FakeLauncher {
public:
    explicit FakeLauncher(QByteArray signature) : m_signature(std::move(signature))
    {
        m_daemon.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        if (!m_daemon.waitForReadyRead(5000))
            return;
        m_address = m_daemon.readLine().trimmed();
        m_bus = dbus_connection_open_private(m_address.constData(), nullptr);
        if (!m_bus || !dbus_bus_register(m_bus, nullptr)
            || dbus_bus_request_name(m_bus, "org.a11y.Bus", DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr)
                != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            return;
        dbus_connection_add_filter(m_bus, &FakeLauncher::Answer, this, nullptr);
        m_thread = std::thread([this] {
            while (!m_stop && dbus_connection_read_write_dispatch(m_bus, 50)) {
            }
        });
    }
    ~FakeLauncher()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_bus) {
            dbus_connection_close(m_bus);
            dbus_connection_unref(m_bus);
        }
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    FakeLauncher(const FakeLauncher &) = delete;
    FakeLauncher &operator=(const FakeLauncher &) = delete;

    QByteArray Address() const { return m_thread.joinable() ? m_address : QByteArray(); }
    int Asked() const { return m_asked; }

private:
    static DBusHandlerResult Answer(DBusConnection *bus, DBusMessage *call, void *data)
    {
        auto *self = static_cast<FakeLauncher *>(data);
        if (dbus_message_is_method_call(call, "org.a11y.Bus", "GetAddress")) {
            DBusMessage *reply = dbus_message_new_method_return(call);
            const char *address = self->m_address.constData();
            dbus_message_append_args(reply, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID);
            dbus_connection_send(bus, reply, nullptr);
            dbus_message_unref(reply);
            return DBUS_HANDLER_RESULT_HANDLED;
        }
        if (!dbus_message_is_method_call(call, DBUS_INTERFACE_PROPERTIES, "GetAll"))
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        ++self->m_asked;
        DBusMessage *reply = dbus_message_new_method_return(call);
        DBusMessageIter all, entry, value;
        dbus_message_iter_init_append(reply, &all);
        const QByteArray entrySignature = self->m_signature.mid(2, 2);
        dbus_message_iter_open_container(&all, DBUS_TYPE_ARRAY, self->m_signature.mid(1).chopped(0).constData(),
                                         &entry);
        DBusMessageIter pair;
        dbus_message_iter_open_container(&entry, DBUS_TYPE_DICT_ENTRY, nullptr, &pair);
        const dbus_bool_t on = true;
        if (entrySignature[0] == 'i') {
            const dbus_int32_t key = 7;
            dbus_message_iter_append_basic(&pair, DBUS_TYPE_INT32, &key);
        } else {
            const char *key = "ScreenReaderEnabled";
            dbus_message_iter_append_basic(&pair, DBUS_TYPE_STRING, &key);
        }
        if (entrySignature[1] == 'v') {
            dbus_message_iter_open_container(&pair, DBUS_TYPE_VARIANT, "b", &value);
            dbus_message_iter_append_basic(&value, DBUS_TYPE_BOOLEAN, &on);
            dbus_message_iter_close_container(&pair, &value);
        } else {
            dbus_message_iter_append_basic(&pair, DBUS_TYPE_BOOLEAN, &on);
        }
        dbus_message_iter_close_container(&entry, &pair);
        dbus_message_iter_close_container(&all, &entry);
        dbus_connection_send(bus, reply, nullptr);
        dbus_message_unref(reply);
        return DBUS_HANDLER_RESULT_HANDLED;
    }

    QByteArray m_signature;
    QProcess m_daemon;
    QByteArray m_address;
    DBusConnection *m_bus = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_asked = 0;
};

// Where a unixexec: address would leave its mark, were its command run.
QByteArray CommandAddress(const QTemporaryDir &folder)
{
    return "unixexec:path=/usr/bin/touch,argv1=" + QFile::encodeName(folder.filePath(u"ran"_s)).replace("/", "%2f");
}

bool CommandRan(const QTemporaryDir &folder)
{
    return QFile::exists(folder.filePath(u"ran"_s));
}

} // namespace

class StartUpGuardsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                 "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"})
            qunsetenv(name);
        m_took.start();
    }

    // Connecting alone: a queue that stays full is waited on until the
    // deadline, not without end.
    void connectingIsBounded_data()
    {
        QTest::addColumn<FakeServer::Kind>("kind");
        QTest::addColumn<SocketConnection::State>("state");
        QTest::newRow("never answers") << FakeServer::Kind::Silent << SocketConnection::State::Connected;
        QTest::newRow("full listen queue") << FakeServer::Kind::FullQueue << SocketConnection::State::TimedOut;
    }
    void connectingIsBounded()
    {
        QFETCH(FakeServer::Kind, kind);
        QFETCH(SocketConnection::State, state);
        const FakeServer server(kind);
        QVERIFY(server.Listening());
        const SocketConnection connection = ConnectUnixSocket(server.Path(), false, ShortDeadline());
        QCOMPARE(connection.state, state);
        if (connection.fd >= 0)
            close(connection.fd);
        QVERIFY(m_took.elapsed() < ShortWait.count() + WaitSlackMs);
        QCOMPARE(ConnectUnixSocket("/nonexistent/socket", false, ShortDeadline()).state,
                 SocketConnection::State::Refused);
    }

    void xGreeting_data()
    {
        QTest::addColumn<QByteArray>("greeting"); // empty: a server that never greets
        QTest::addColumn<DisplayAnswer>("answer");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("one screen") << Greeting(1, 1) << DisplayAnswer::Answered << QSize(1024, 768);
        QTest::newRow("never greets") << QByteArray() << DisplayAnswer::Silent << QSize();
        QTest::newRow("three screens announced, one sent") << Greeting(3, 1) << DisplayAnswer::Silent << QSize();
        QTest::newRow("a screen announced, none sent") << Greeting(1, 0) << DisplayAnswer::Silent << QSize();
        QTest::newRow("two depths announced, one sent") << Greeting(1, 1, 2) << DisplayAnswer::Silent << QSize();
        QTest::newRow("visuals announced, not sent") << Greeting(1, 1, 1, 1000) << DisplayAnswer::Silent << QSize();
    }
    void xGreeting()
    {
        QFETCH(QByteArray, greeting);
        QFETCH(DisplayAnswer, answer);
        QFETCH(QSize, screen);
        const int number = TestDisplay();
        qputenv("DISPLAY", QByteArray(":" + QByteArray::number(number)));
        std::optional<FakeXServer> greeter;
        std::optional<FakeServer> silent;
        if (greeting.isEmpty())
            silent.emplace(FakeServer::Kind::Silent, "/tmp/.X11-unix/X" + QByteArray::number(number));
        else
            greeter.emplace(number, greeting);
        const XProbe probe = ProbeX(ShortDeadline());
        QCOMPARE(probe.answer, answer);
        QCOMPARE(probe.screen.value_or(QSize()), screen);
        QVERIFY(m_took.elapsed() < ShortWait.count() + WaitSlackMs);
    }

    void waylandCompositor_data()
    {
        QTest::addColumn<FakeServer::Kind>("kind");
        QTest::newRow("never answers") << FakeServer::Kind::Silent;
        QTest::newRow("full listen queue") << FakeServer::Kind::FullQueue;
    }
    void waylandCompositor()
    {
        QFETCH(FakeServer::Kind, kind);
        const FakeServer compositor(kind);
        qputenv("WAYLAND_DISPLAY", compositor.Path());
        QCOMPARE(ProbeWayland(ShortDeadline()).answer, DisplayAnswer::Silent);
        QVERIFY(m_took.elapsed() < ShortWait.count() + WaitSlackMs);
    }

    // Qt would hang on a silent display: it is left out, and with no
    // display left the program has nothing to start Qt on.
    void silentDisplaysLeftOut()
    {
        const int number = TestDisplay();
        const FakeServer x(FakeServer::Kind::Silent, "/tmp/.X11-unix/X" + QByteArray::number(number));
        const FakeServer wayland(FakeServer::Kind::FullQueue);
        qputenv("DISPLAY", QByteArray(":" + QByteArray::number(number)));
        PlatformChoice choice = ChoosePlatform(ShortWait);
        QCOMPARE(choice.silentDisplays, QByteArrayList{qgetenv("DISPLAY")});
        QVERIFY(choice.noDisplayLeft);
        QVERIFY(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
        const QString line = SilentDisplaysLine("prog", choice.silentDisplays, ShortWait);
        QVERIFY2(line.startsWith(
                     u"prog: no display to show its window on: :%1 did not answer within 200 ms ("_s.arg(number)),
                 qPrintable(line));
        QVERIFY(!line.contains(u'\n'));

        // A compositor that answers nothing either; beside one that does not
        // listen at all, which Qt passes over at once.
        qputenv("WAYLAND_DISPLAY", wayland.Path());
        choice = ChoosePlatform(ShortWait);
        QCOMPARE(choice.silentDisplays.size(), 2);
        QVERIFY(choice.noDisplayLeft);
        qputenv("WAYLAND_DISPLAY", "/nonexistent/wayland-0");
        choice = ChoosePlatform(ShortWait);
        QVERIFY(!choice.noDisplayLeft);
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), "wayland"_ba);
        QVERIFY(m_took.elapsed() < 5 * ShortWait.count() + WaitSlackMs);
    }

    // The accessibility bus named in the environment, by X, or on the
    // session bus, at its worst.
    void accessibilityBus_data()
    {
        QTest::addColumn<QByteArray>("variable"); // where the address is given
        QTest::addColumn<QString>("address");     // "full": a full queue's; "command": one that runs a command
        QTest::addColumn<QString>("line");
        QTest::newRow("named, full queue") << "AT_SPI_BUS_ADDRESS"_ba << u"full"_s
                                           << u"prog: the accessibility bus (unix:path=%1) did not answer within "
                                              u"200 ms; the window shows without screen reader support this time"_s;
        QTest::newRow("X's, full queue") << "X"_ba << u"full"_s << u"prog: the accessibility bus (unix:path=%1)"_s;
        QTest::newRow("session bus, full queue")
            << "DBUS_SESSION_BUS_ADDRESS"_ba << u"full"_s << u"prog: the session bus did not answer within 200 ms"_s;
        QTest::newRow("named, a command") << "AT_SPI_BUS_ADDRESS"_ba << u"command"_s
                                          << u"prog: the accessibility bus address %1 is no unix socket; the window "
                                             u"shows without screen reader support this time"_s;
        QTest::newRow("X's, a command") << "X"_ba << u"command"_s
                                        << u"prog: the accessibility bus address %1 is no unix socket"_s;
        QTest::newRow("X's, over TCP") << "X"_ba << u"tcp:host=127.0.0.1,port=9"_s
                                       << u"prog: the accessibility bus address %1 is no unix socket"_s;
    }
    void accessibilityBus()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, address);
        QFETCH(QString, line);
        const FakeServer full(FakeServer::Kind::FullQueue);
        const QTemporaryDir folder;
        QByteArray given = address.toLocal8Bit();
        if (address == u"full"_s)
            given = "unix:path=" + full.Path();
        else if (address == u"command"_s)
            given = CommandAddress(folder);
        if (variable != "X")
            qputenv(variable.constData(), given);
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty() ? "unix:path=/nonexistent/bus"_ba
                                                              : qgetenv("DBUS_SESSION_BUS_ADDRESS"));
        const BridgeKeptOff keptOff = GuardAccessibilityBus(variable == "X" ? given : QByteArray(), ShortWait);
        const QString said = BridgeKeptOffLine("prog", keptOff, ShortWait);
        QVERIFY2(said.startsWith(line.contains(u"%1"_s)
                                     ? line.arg(QString::fromLocal8Bit(address == u"full"_s ? full.Path() : given))
                                     : line),
                 qPrintable(said));
        QVERIFY(!said.contains(u'\n'));
        // Qt's bridge is sent where no bus listens, and no command ran.
        QCOMPARE(qgetenv("AT_SPI_BUS_ADDRESS"), "unix:path=/dev/null"_ba);
        QCOMPARE(AskBus(qgetenv("AT_SPI_BUS_ADDRESS"), ShortWait), BusAnswer::Unreachable);
        QVERIFY(!CommandRan(folder));
        QVERIFY(m_took.elapsed() < 3 * ShortWait.count() + WaitSlackMs);
    }

    // Any client of the session bus may own org.a11y.Bus and answer as it likes.
    void launcherAnswersOddly_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::newRow("integer keys") << "a{iv}"_ba;
        QTest::newRow("bare booleans") << "a{sb}"_ba;
    }
    void launcherAnswersOddly()
    {
        QFETCH(QByteArray, signature);
        const FakeLauncher launcher(signature);
        if (launcher.Address().isEmpty())
            QSKIP("no dbus-daemon of the test's own");
        qputenv("DBUS_SESSION_BUS_ADDRESS", launcher.Address());
        const BridgeKeptOff verdict = GuardAccessibilityBus({}, ShortWait);
        QCOMPARE(verdict.why, BridgeKeptOff::Why::NotKeptOff);
        QVERIFY(!verdict.bridgeComing);
        QCOMPARE(launcher.Asked(), 1);
        QVERIFY(!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"));
    }

    // Qt's bridge is to connect where a screen reader is on, or where a bus
    // is named outright, and that bus answers; the first window then waits
    // for it. Where X alone names a bus, no screen reader need be on.
    void bridgeComing_data()
    {
        QTest::addColumn<QByteArray>("where"); // of the answering bus's address
        QTest::addColumn<bool>("comes");
        QTest::newRow("a screen reader on") << "session"_ba << true;
        QTest::newRow("named outright") << "AT_SPI_BUS_ADDRESS"_ba << true;
        QTest::newRow("X's, the session bus's too") << "X and session"_ba << true;
        QTest::newRow("X's alone") << "X"_ba << false;
    }
    void bridgeComing()
    {
        QFETCH(QByteArray, where);
        QFETCH(bool, comes);
        const FakeLauncher launcher("a{sv}");
        if (launcher.Address().isEmpty())
            QSKIP("no dbus-daemon of the test's own");
        if (where.contains("session"))
            qputenv("DBUS_SESSION_BUS_ADDRESS", launcher.Address());
        if (where == "AT_SPI_BUS_ADDRESS")
            qputenv("AT_SPI_BUS_ADDRESS", launcher.Address());
        const BridgeKeptOff verdict
            = GuardAccessibilityBus(where.startsWith("X") ? launcher.Address() : QByteArray(), ShortWait);
        QCOMPARE(verdict.why, BridgeKeptOff::Why::NotKeptOff);
        QCOMPARE(verdict.bridgeComing, comes);
    }

    // Qt's threads write messages while the guard holds them back: none is lost.
    void messagesFromThreadsHeldBack()
    {
        static std::atomic<int> replayed = 0;
        replayed = 0;
        const QtMessageHandler previous
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { ++replayed; });
        constexpr int Threads = 4, Messages = 500;
        {
            const DisplayGuard guard("prog");
            std::vector<std::thread> writers;
            for (int writer = 0; writer < Threads; ++writer)
                writers.emplace_back([] {
                    for (int message = 0; message < Messages; ++message)
                        qWarning("held back");
                });
            for (std::thread &writer : writers)
                writer.join();
            QCOMPARE(replayed.load(), 0);
        }
        qInstallMessageHandler(previous);
        QCOMPARE(replayed.load(), Threads * Messages);
    }

private:
    QElapsedTimer m_took;
};

QTEST_GUILESS_MAIN(StartUpGuardsTest)
#include "tst_start_up_guards.moc"
