// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_accessibility.h"

#include "fitted_label.h"
#include "fmain.h"
#include "plural_count.h"

#include <QAccessibleWidget>
#include <QList>
#include <QPair>

namespace {

// A label as Qt presents one, named by what it speaks at the moment of
// asking; a caption also names the label it is the buddy of.
class SpokenLabel : public QAccessibleWidget {
public:
    explicit SpokenLabel(FittedLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return Label()->SpokenText();
        return QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && Label()->buddy()) {
            if (QAccessibleInterface *named = QAccessible::queryAccessibleInterface(Label()->buddy()))
                found.append({named, QAccessible::Labelled});
        }
        return found;
    }

private:
    const FittedLabel *Label() const { return static_cast<const FittedLabel *>(widget()); }
};

QAccessibleInterface *WindowInterface(const QString &className, QObject *object)
{
    if (auto *window = qobject_cast<fMain *>(object);
        window && className == QLatin1StringView(fMain::staticMetaObject.className()))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto *label = qobject_cast<FittedLabel *>(object);
        label && className == QLatin1StringView(FittedLabel::staticMetaObject.className()))
        return new SpokenLabel(label);
    return nullptr;
}

} // namespace

void InstallMainWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&WindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QString HeadlineName(const QString &figure)
{
    //: What a screen reader says for the large figure: %1 is the number of seconds left until
    //: 1 January 2000 (2000 is that year), in the user's digits and without group separators,
    //: so that a voice reads one number. It is the first thing heard as the window appears.
    //: Heard, never shown.
    return fMain::tr("%1 seconds till 2000", nullptr, PluralCount(figure)).arg(figure);
}

void Announce(QObject *source, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(source, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(source);
    Q_UNUSED(text);
#endif
}
