// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_bus_guard.h"

#include <QCoreApplication>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include "session_bus.h"
#include "socket_connect.h"

#include <algorithm>
#include <dbus/dbus.h>
#include <memory>
#include <optional>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

struct ConnectionClose {
    void operator()(DBusConnection *connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionClose>;

struct MessageUnref {
    void operator()(DBusMessage *message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

struct PendingUnref {
    void operator()(DBusPendingCall *pending) const { dbus_pending_call_unref(pending); }
};
using Pending = std::unique_ptr<DBusPendingCall, PendingUnref>;

using Clock = std::chrono::steady_clock;

// Sends `call` with no time limit of libdbus's own: its wait for a reply
// waits without end while a bus has not finished greeting it.
Pending Send(DBusConnection *connection, const Message &call)
{
    DBusPendingCall *pending = nullptr;
    if (!connection || !call
        || !dbus_connection_send_with_reply(connection, call.get(), &pending, DBUS_TIMEOUT_INFINITE))
        return {};
    return Pending(pending);
}

// The reply to `pending`, or none when it has not come by `deadline`; an
// error reply counts as an answer, and so does a bus that hangs up (Qt
// learns that at once too). Past the deadline, what has come is still read.
std::optional<Message> AwaitReply(DBusConnection *connection, const Pending &pending, Clock::time_point deadline)
{
    if (!pending)
        return Message();
    for (bool lastLook = false;;) {
        // Dispatching what has been read completes the call once its reply is in.
        while (dbus_connection_dispatch(connection) == DBUS_DISPATCH_DATA_REMAINS) {
        }
        if (dbus_pending_call_get_completed(pending.get()))
            return Message(dbus_pending_call_steal_reply(pending.get()));
        if (lastLook)
            return std::nullopt;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        lastLook = left <= 0;
        // Writes what is queued, the greeting too, and waits to read.
        if (!dbus_connection_read_write(connection, int(std::max<qint64>(left, 0))))
            return Message();
    }
}

Message MethodCall(const char *service, const char *path, const char *interface, const char *method)
{
    return Message(dbus_message_new_method_call(service, path, interface, method));
}

bool AppendString(const Message &call, const char *text)
{
    return call && dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
}

// Whether `reply` to Properties.GetAll holds any of the booleans `names`, true.
bool AnyPropertyTrue(DBusMessage *reply, std::initializer_list<const char *> names)
{
    // Anything else (any client may own org.a11y.Bus) cannot be read as one.
    if (!dbus_message_has_signature(reply, "a{sv}"))
        return false;
    DBusMessageIter all, entry, value;
    dbus_message_iter_init(reply, &all);
    for (dbus_message_iter_recurse(&all, &entry); dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entry)) {
        DBusMessageIter field;
        dbus_message_iter_recurse(&entry, &field);
        const char *name = nullptr;
        dbus_message_iter_get_basic(&field, &name);
        dbus_message_iter_next(&field);
        dbus_message_iter_recurse(&field, &value);
        if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_BOOLEAN)
            continue;
        dbus_bool_t on = false;
        dbus_message_iter_get_basic(&value, &on);
        for (const char *wanted : names) {
            if (on && qstrcmp(name, wanted) == 0)
                return true;
        }
    }
    return false;
}

QByteArray StringOf(DBusMessage *reply)
{
    const char *text = nullptr;
    if (dbus_message_get_type(reply) != DBUS_MESSAGE_TYPE_METHOD_RETURN
        || !dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
        return {};
    return QByteArray(text);
}

// The socket of a D-Bus address that names one unix socket and nothing
// else (libdbus would try each of several in turn).
struct UnixSocket {
    QByteArray name;
    bool abstract = false;
};
std::optional<UnixSocket> UnixSocketOf(const QByteArray &address)
{
    DBusAddressEntry **entries = nullptr;
    int count = 0;
    if (!dbus_parse_address(address.constData(), &entries, &count, nullptr))
        return std::nullopt;
    std::optional<UnixSocket> socket;
    if (count == 1 && qstrcmp(dbus_address_entry_get_method(entries[0]), "unix") == 0) {
        const char *path = dbus_address_entry_get_value(entries[0], "path");
        const char *abstract = dbus_address_entry_get_value(entries[0], "abstract");
        if (path && !abstract)
            socket = UnixSocket{path, false};
        else if (abstract && !path)
            socket = UnixSocket{abstract, true};
    }
    dbus_address_entries_free(entries);
    return socket;
}

struct OpenedBus {
    BusAnswer answer = BusAnswer::Unreachable;
    Connection connection; // not yet greeted, when the bus took it
};

// A connection to the bus at `address`. libdbus's own connect() has no
// limit: first a connection of this program's own, with one, says there is
// room for libdbus's.
OpenedBus OpenBus(const QByteArray &address, Clock::time_point deadline)
{
    const std::optional<UnixSocket> socket = UnixSocketOf(address);
    if (!socket)
        return {BusAnswer::NotUnixSocket, {}};
    const SocketConnection tried = ConnectUnixSocket(socket->name, socket->abstract, deadline);
    if (tried.state != SocketConnection::State::Connected)
        return {tried.state == SocketConnection::State::TimedOut ? BusAnswer::Silent : BusAnswer::Unreachable, {}};
    close(tried.fd);
    DBusError error;
    dbus_error_init(&error);
    Connection bus(dbus_connection_open_private(address.constData(), &error));
    dbus_error_free(&error);
    return {bus ? BusAnswer::Answers : BusAnswer::Unreachable, std::move(bus)};
}

Message Hello()
{
    return MethodCall(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
}

// A call to org.a11y.Bus that never starts it: Qt's bridge does not either.
Message LauncherCall(const char *interface, const char *method)
{
    Message call = MethodCall("org.a11y.Bus", "/org/a11y/bus", interface, method);
    if (call)
        dbus_message_set_auto_start(call.get(), false);
    return call;
}

BusAnswer AskBusUntil(const QByteArray &address, Clock::time_point deadline)
{
    const OpenedBus bus = OpenBus(address, deadline);
    if (!bus.connection)
        return bus.answer;
    const std::optional<Message> hello
        = AwaitReply(bus.connection.get(), Send(bus.connection.get(), Hello()), deadline);
    if (!hello)
        return BusAnswer::Silent;
    return *hello && dbus_message_get_type(hello->get()) == DBUS_MESSAGE_TYPE_METHOD_RETURN ? BusAnswer::Answers
                                                                                            : BusAnswer::Unreachable;
}

// What the session bus said of the accessibility bus.
struct SessionAnswers {
    enum class Silent { None, SessionBus, Launcher } silent = Silent::None;
    QByteArray address; // the accessibility bus Qt would connect to, if any
};

// The questions Qt's bridge asks of the session bus, in its order, the
// first ones until `deadline`, the last one `wait` more.
SessionAnswers AskSessionBus(Clock::time_point deadline, std::chrono::milliseconds wait)
{
    using Silent = SessionAnswers::Silent;
    // Whether a screen reader is on, which org.a11y.Bus on the session bus
    // knows. The questions go out one behind the other, so that the last
    // one's answer says all have been answered.
    const QByteArray sessionAddress = SessionBusAddress();
    if (sessionAddress.isEmpty())
        return {};
    const OpenedBus session = OpenBus(sessionAddress, deadline);
    if (session.answer == BusAnswer::Silent)
        return {Silent::SessionBus, {}};
    // A session bus that is none, or none a limit can be set on: Qt's
    // bridge has no other way to an accessibility bus there.
    if (!session.connection)
        return {};
    DBusConnection *bus = session.connection.get();
    const Pending greeted = Send(bus, Hello());
    Message getAll = LauncherCall(DBUS_INTERFACE_PROPERTIES, "GetAll");
    AppendString(getAll, "org.a11y.Status");
    const std::optional<Message> status = AwaitReply(bus, Send(bus, getAll), deadline);
    if (!status) {
        const bool answered = greeted && dbus_pending_call_get_completed(greeted.get());
        return {answered ? Silent::Launcher : Silent::SessionBus, {}};
    }
    // An error: no org.a11y.Bus, or no such property; either way no bridge
    // on the session bus's word.
    const bool screenReader = *status && dbus_message_get_type(status->get()) == DBUS_MESSAGE_TYPE_METHOD_RETURN
        && (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")
            || AnyPropertyTrue(status->get(), {"ScreenReaderEnabled", "IsEnabled"}));
    if (!screenReader)
        return {};
    // Then where the accessibility bus is.
    const std::optional<Message> reply
        = AwaitReply(bus, Send(bus, LauncherCall("org.a11y.Bus", "GetAddress")), Clock::now() + wait);
    if (!reply)
        return {Silent::Launcher, {}};
    return {Silent::None, *reply ? StringOf(reply->get()) : QByteArray()};
}

// Qt's bridge connects to the accessibility bus this names before it asks
// the session bus anything; an address where no bus can listen keeps it off.
BridgeKeptOff KeepBridgeOff(BridgeKeptOff why)
{
    qputenv("AT_SPI_BUS_ADDRESS", NoBusAddress);
    return why;
}

// The verdict on the accessibility bus at `address`: kept off, or not, and
// then whether it answers.
struct BusVerdict {
    std::optional<BridgeKeptOff> keptOff;
    bool answers = false;
};

BusVerdict CheckBus(const QByteArray &address, std::chrono::milliseconds wait)
{
    using Why = BridgeKeptOff::Why;
    switch (AskBus(address, wait)) {
    case BusAnswer::Silent:
        return {KeepBridgeOff({Why::Silent, BridgeKeptOff::Silent::Bus, address})};
    case BusAnswer::NotUnixSocket:
        return {KeepBridgeOff({Why::NotUnixSocket, BridgeKeptOff::Silent::Bus, address})};
    case BusAnswer::Answers:
        return {std::nullopt, true};
    case BusAnswer::Unreachable:
        break;
    }
    return {};
}

// Not kept off; the bridge comes where the bus answers.
BridgeKeptOff BridgeOn(bool comes)
{
    BridgeKeptOff on;
    on.bridgeComing = comes;
    return on;
}

#endif

} // namespace

BusAnswer AskBus(const QByteArray &address, std::chrono::milliseconds wait)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return AskBusUntil(address, Clock::now() + wait);
#else
    Q_UNUSED(address);
    Q_UNUSED(wait);
    return BusAnswer::Unreachable;
#endif
}

BridgeKeptOff GuardAccessibilityBus(const QByteArray &addressFromX, std::chrono::milliseconds wait)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    using Why = BridgeKeptOff::Why;
    // A bus named outright comes first and alone, and Qt connects to it
    // whether a screen reader is on or not.
    if (const QByteArray named = qgetenv("AT_SPI_BUS_ADDRESS"); !named.isEmpty()) {
        const BusVerdict verdict = CheckBus(named, wait);
        return verdict.keptOff.value_or(BridgeOn(verdict.answers));
    }
    const SessionAnswers answers = AskSessionBus(Clock::now() + wait, wait);
    switch (answers.silent) {
    case SessionAnswers::Silent::SessionBus:
        // Qt asks the session bus for more than the bridge (Qt 6.8's desktop
        // portal, the themes' settings), and would wait on it unbounded.
        qputenv("DBUS_SESSION_BUS_ADDRESS", NoBusAddress);
        return KeepBridgeOff({Why::Silent, BridgeKeptOff::Silent::SessionBus, {}});
    case SessionAnswers::Silent::Launcher:
        return KeepBridgeOff({Why::Silent, BridgeKeptOff::Silent::Launcher, {}});
    case SessionAnswers::Silent::None:
        break;
    }
    // On X, too, where X says the bus is, whether a screen reader is on or
    // not. The session bus names an accessibility bus only where one is.
    if (!addressFromX.isEmpty()) {
        const BusVerdict verdict = CheckBus(addressFromX, wait);
        if (verdict.keptOff)
            return *verdict.keptOff;
        if (answers.address.isEmpty())
            return {};
        if (answers.address == addressFromX)
            return BridgeOn(verdict.answers);
    }
    if (answers.address.isEmpty())
        return {};
    const BusVerdict verdict = CheckBus(answers.address, wait);
    return verdict.keptOff.value_or(BridgeOn(verdict.answers));
#else
    Q_UNUSED(addressFromX);
    Q_UNUSED(wait);
    return {};
#endif
}

QString BridgeKeptOffLine(const char *programName, const BridgeKeptOff &keptOff, std::chrono::milliseconds wait)
{
    const QString program = QString::fromLocal8Bit(programName);
    const QString address = QString::fromLocal8Bit(keptOff.address);
    switch (keptOff.why) {
    case BridgeKeptOff::Why::NotKeptOff:
        return {};
    case BridgeKeptOff::Why::NotUnixSocket:
        //: %1 is the program's name, %2 the D-Bus address it was given for the accessibility bus
        return QCoreApplication::translate("AccessibilityBusGuard",
                                           "%1: the accessibility bus address %2 is no unix socket; the window "
                                           "shows without screen reader support this time")
            .arg(program, address);
    case BridgeKeptOff::Why::Silent:
        break;
    }
    QString silent;
    switch (keptOff.silent) {
    case BridgeKeptOff::Silent::Bus:
        //: %1 is the bus's D-Bus address
        silent = QCoreApplication::translate("AccessibilityBusGuard", "the accessibility bus (%1)").arg(address);
        break;
    case BridgeKeptOff::Silent::SessionBus:
        //: What did not answer, in the line that the window shows without screen reader support
        silent = QCoreApplication::translate("AccessibilityBusGuard", "the session bus");
        break;
    case BridgeKeptOff::Silent::Launcher:
        //: What did not answer: org.a11y.Bus is the accessibility service's D-Bus name, kept as it is
        silent = QCoreApplication::translate("AccessibilityBusGuard", "org.a11y.Bus on the session bus");
        break;
    }
    //: %1 is the program's name, %2 what did not answer (such as "the accessibility bus (unix:path=...)"), %3 a number
    return QCoreApplication::translate(
               "AccessibilityBusGuard",
               "%1: %2 did not answer within %3 ms; the window shows without screen reader support this time")
        .arg(program, silent)
        .arg(wait.count());
}
