// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_bus_guard.h"

#include <QCoreApplication>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <dbus/dbus.h>
#include <future>
#include <memory>
#include <optional>
#include <sys/stat.h>
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif
#endif

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

// Qt's bridge connects to the accessibility bus this names before it asks
// the session bus anything; an address where no bus can listen keeps it off.
constexpr char NoBusAddress[] = "unix:path=/dev/null";

// `silent` names what did not answer.
QString ProblemLine(const char *programName, const QString &silent, std::chrono::milliseconds wait)
{
    //: %1 is the program's name, %2 what did not answer (such as "the accessibility bus (unix:path=...)"), %3 a number
    return QCoreApplication::translate(
               "AccessibilityBusGuard",
               "%1: %2 did not answer within %3 ms; the window shows without screen reader support this time")
        .arg(QString::fromLocal8Bit(programName), silent)
        .arg(wait.count());
}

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

std::optional<Message> Ask(DBusConnection *connection, const Message &call, std::chrono::milliseconds wait)
{
    return AwaitReply(connection, Send(connection, call), Clock::now() + wait);
}

Message MethodCall(const char *service, const char *path, const char *interface, const char *method)
{
    return Message(dbus_message_new_method_call(service, path, interface, method));
}

bool AppendString(const Message &call, const char *text)
{
    return call && dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
}

// The boolean properties `names` in a reply to Properties.GetAll: whether any of them is true.
bool AnyPropertyTrue(DBusMessage *reply, std::initializer_list<const char *> names)
{
    DBusMessageIter all, entry, value;
    if (!dbus_message_iter_init(reply, &all) || dbus_message_iter_get_arg_type(&all) != DBUS_TYPE_ARRAY)
        return false;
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

// A connection to the bus at `address`, not yet greeted; none when no bus
// takes it. Opening only connects: the greeting is the first question.
Connection OpenBus(const QByteArray &address)
{
    DBusError error;
    dbus_error_init(&error);
    Connection bus(dbus_connection_open_private(address.constData(), &error));
    dbus_error_free(&error);
    return bus;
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

// The session bus's address as libdbus finds it, short of starting a bus of
// its own (which Qt would do, to find no accessibility launcher on it).
QByteArray SessionBusAddress()
{
    if (const QByteArray named = qgetenv("DBUS_SESSION_BUS_ADDRESS"); !named.isEmpty())
        return named;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray path = runtime + "/bus";
    struct stat socket {};
    if (runtime.isEmpty() || stat(path.constData(), &socket) != 0 || !S_ISSOCK(socket.st_mode))
        return {};
    char *escaped = dbus_address_escape_value(path.constData());
    const QByteArray address = "unix:path=" + QByteArray(escaped);
    dbus_free(escaped);
    return address;
}

// The address of the accessibility bus that X keeps in a property of the
// screen, which Qt's bridge on X connects to whether a screen reader is on
// or not (a desktop session's launcher of the bus puts it there).
QByteArray AddressFromX()
{
#if QT_CONFIG(xcb)
    // A plain QCoreApplication (a test's) has no screen to ask.
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const auto *x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    constexpr char name[] = "AT_SPI_BUS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, sizeof name - 1, name), nullptr), &free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, false, root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr),
        &free);
    if (!property || property->type != XCB_ATOM_STRING || property->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
#else
    return {};
#endif
}

#endif

} // namespace

BusAnswer AskBus(const QByteArray &address, std::chrono::milliseconds wait)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const Connection bus = OpenBus(address);
    if (!bus)
        return BusAnswer::Unreachable;
    const std::optional<Message> hello = Ask(bus.get(), Hello(), wait);
    if (!hello)
        return BusAnswer::Silent;
    return *hello && dbus_message_get_type(hello->get()) == DBUS_MESSAGE_TYPE_METHOD_RETURN ? BusAnswer::Answers
                                                                                            : BusAnswer::Unreachable;
#else
    Q_UNUSED(address);
    Q_UNUSED(wait);
    return BusAnswer::Unreachable;
#endif
}

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

// What the session bus and the bus it names said.
struct SessionAnswers {
    enum class Silent { None, NamedBus, SessionBus, Launcher } silent = Silent::None;
    QByteArray address; // the accessibility bus Qt would connect to, if any
};

// The questions Qt's bridge asks of the session bus, in its order; each
// waits until `deadline`, and the last ones `wait` more.
SessionAnswers AskSessionBus(const QByteArray &named, Clock::time_point deadline, std::chrono::milliseconds wait)
{
    using Silent = SessionAnswers::Silent;
    // A bus named outright comes first and alone;
    if (!named.isEmpty()) {
        const Connection bus = OpenBus(named);
        if (bus && !AwaitReply(bus.get(), Send(bus.get(), Hello()), deadline))
            return {Silent::NamedBus, {}};
        return {};
    }
    // else whether a screen reader is on, which org.a11y.Bus on the session
    // bus knows. The questions go out one behind the other, so that the last
    // one's answer says all have been answered.
    const QByteArray sessionAddress = SessionBusAddress();
    const Connection session = sessionAddress.isEmpty() ? Connection() : OpenBus(sessionAddress);
    if (!session)
        return {};
    const Pending greeted = Send(session.get(), Hello());
    Message getAll = LauncherCall(DBUS_INTERFACE_PROPERTIES, "GetAll");
    AppendString(getAll, "org.a11y.Status");
    const std::optional<Message> status = AwaitReply(session.get(), Send(session.get(), getAll), deadline);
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
    const std::optional<Message> reply = Ask(session.get(), LauncherCall("org.a11y.Bus", "GetAddress"), wait);
    if (!reply)
        return {Silent::Launcher, {}};
    return {Silent::None, *reply ? StringOf(reply->get()) : QByteArray()};
}

#endif

} // namespace

// The session bus's questions, asked on a thread of their own while Qt
// starts on this one.
struct AccessibilityBusGuard::Questions {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QByteArray named; // AT_SPI_BUS_ADDRESS as it was
    std::future<SessionAnswers> answers;
#endif
};

AccessibilityBusGuard::AccessibilityBusGuard(std::chrono::milliseconds wait)
    : m_wait(wait), m_questions(std::make_unique<Questions>())
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    m_questions->named = qgetenv("AT_SPI_BUS_ADDRESS");
    m_questions->answers = std::async(std::launch::async, AskSessionBus, m_questions->named, Clock::now() + wait, wait);
#endif
}

AccessibilityBusGuard::~AccessibilityBusGuard() = default;

QString AccessibilityBusGuard::Verdict(const char *programName)
{
    const std::unique_ptr<Questions> asked = std::move(m_questions);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!asked)
        return {};
    const auto keepBridgeOff = [&](const QString &silent) {
        qputenv("AT_SPI_BUS_ADDRESS", NoBusAddress);
        return ProblemLine(programName, silent, m_wait);
    };
    const auto busName = [](const QByteArray &address) {
        //: %1 is the bus's D-Bus address
        return QCoreApplication::translate("AccessibilityBusGuard", "the accessibility bus (%1)")
            .arg(QString::fromLocal8Bit(address));
    };
    const auto checkBus = [&](const QByteArray &address) {
        return AskBus(address, m_wait) == BusAnswer::Silent ? keepBridgeOff(busName(address)) : QString();
    };

    const SessionAnswers answers = asked->answers.get();
    switch (answers.silent) {
    case SessionAnswers::Silent::NamedBus:
        return keepBridgeOff(busName(asked->named));
    case SessionAnswers::Silent::SessionBus:
        //: What did not answer, in the line that the window shows without screen reader support
        return keepBridgeOff(QCoreApplication::translate("AccessibilityBusGuard", "the session bus"));
    case SessionAnswers::Silent::Launcher:
        //: What did not answer: org.a11y.Bus is the accessibility service's D-Bus name, kept as it is
        return keepBridgeOff(QCoreApplication::translate("AccessibilityBusGuard", "org.a11y.Bus on the session bus"));
    case SessionAnswers::Silent::None:
        break;
    }
    if (!asked->named.isEmpty())
        return {};
    // On X, too, where X says the bus is, whether a screen reader is on or not.
    if (const QByteArray fromX = AddressFromX(); !fromX.isEmpty()) {
        if (const QString line = checkBus(fromX);
            !line.isEmpty() || answers.address.isEmpty() || answers.address == fromX)
            return line;
    }
    return answers.address.isEmpty() ? QString() : checkBus(answers.address);
#else
    Q_UNUSED(programName);
    return {};
#endif
}

QString GuardAccessibilityBus(const char *programName, std::chrono::milliseconds wait)
{
    return AccessibilityBusGuard(wait).Verdict(programName);
}
