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
// asking; a caption also names the label it is the buddy of. What it speaks
// is its text too: a screen reader may keep a name it has read, but reads a
// text afresh (docs/screen-readers.md).
class SpokenLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SpokenLabel(FittedLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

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

    // The text, read only and without a caret or selection.
    QString text(int startOffset, int endOffset) const override
    {
        return Label()->SpokenText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Label()->SpokenText().size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One line and one sentence, whatever full stops its date or figures have.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        if (boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        *startOffset = 0;
        *endOffset = characterCount();
        return Label()->SpokenText();
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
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
