/*
 * Builds Qt's platform list from the displays the environment names, X first; it has to be set
 * before the application object is made, which reads it.
 */
#include "platform_choice.h"

#include <QByteArrayList>
#include <QtGlobal>

QByteArray PreferredPlatforms(const QByteArray &xDisplay, const QByteArray &waylandDisplay)
{
    // Qt tries the platforms of a ';' list in turn until one connects.
    QByteArrayList platforms;
    if (!xDisplay.isEmpty())
        platforms.append("xcb");
    if (!waylandDisplay.isEmpty())
        platforms.append("wayland");
    return platforms.join(';');
}

void PreferXPlatform()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // A variable set to an empty value also counts as set and is left alone.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const QByteArray platforms = PreferredPlatforms(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (!platforms.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforms);
#endif
}
