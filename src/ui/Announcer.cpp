#include "ui/Announcer.h"

#include <QAccessible>
#include <QLabel>

Announcer::Announcer(QWidget* parent)
    : QObject(parent)
    , live_(new QLabel(parent))
{
    live_->setObjectName(QStringLiteral("lblMelding"));
    live_->setGeometry(0, 0, 1, 1);
    live_->setFocusPolicy(Qt::NoFocus);
    live_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Announcer::say(const QString& text)
{
    if (text.isEmpty())
        return;
    // The name holds the latest message, for a reader that asks the label itself.
    live_->setAccessibleName(text);
    QAccessibleValueChangeEvent change(live_, text);
    QAccessible::updateAccessibility(&change);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(live_, text);
    QAccessible::updateAccessibility(&announcement);
#endif
}
