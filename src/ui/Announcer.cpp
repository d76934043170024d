#include "ui/Announcer.h"

#include "ui/AccessibleRoles.h"

#include <QAccessible>
#include <QEvent>

#include <utility>

AnnouncerNotice::AnnouncerNotice(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lblMelding"));
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleRoles::refresh(this);
}

Announcer::Announcer(QWidget* parent)
    : QObject(parent)
    , notice_(new AnnouncerNotice(parent))
{
    notice_->hide();
    // A notice left showing would be read again when its window comes back (from the ladder).
    parent->window()->installEventFilter(this);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == notice_->window()) {
        if (event->type() == QEvent::Hide)
            notice_->hide();
        if (event->type() == QEvent::WindowDeactivate)
            away_ = true;
        if (event->type() == QEvent::WindowActivate) {
            if (!whenActive_.isEmpty())
                say(std::exchange(whenActive_, QString()));
            if (std::exchange(away_, false) && onReturn_)
                say(onReturn_());
        }
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::say(const QString& text)
{
    if (text.isEmpty())
        return;
    // Told once the event that caused it is over, after any focus move it brings: a screen reader
    // reads the new focus at once and would cut the message short.
    if (pending_.isEmpty())
        QMetaObject::invokeMethod(this, &Announcer::tell, Qt::QueuedConnection);
    else
        pending_ += u' ';
    pending_ += text;
}

void Announcer::sayWhenActive(const QString& text)
{
    if (notice_->window()->isActiveWindow())
        say(text);
    else
        whenActive_ = text;
}

void Announcer::tell()
{
    const QString text = std::exchange(pending_, QString());
    if (text.isEmpty())
        return; // taken back
    // The name keeps the latest message, for a reader that asks the notice itself.
    notice_->setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Told by the screen the notice lies on: the hidden notice itself is no place to look.
    QAccessibleAnnouncementEvent announcement(notice_->parentWidget(), text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Hidden and shown again, so that even the same message twice is a new notification.
    notice_->hide();
    notice_->show();
#endif
}
