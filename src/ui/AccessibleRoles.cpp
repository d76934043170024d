#include "ui/AccessibleRoles.h"

#include "ui/Announcer.h"
#include "ui/Screen.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The notice's name is the message it carries; it has no text of its own on screen.
class NoticeInterface : public QAccessibleWidget {
public:
    explicit NoticeInterface(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->accessibleName() : QString();
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(Screen::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1StringView(AnnouncerNotice::staticMetaObject.className()))
        return new NoticeInterface(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void AccessibleRoles::install()
{
    static bool installed = false;
    if (!installed) {
        // Factories installed later are asked first: this one goes after Qt's own widget factory,
        // which the QApplication installs.
        QAccessible::installFactory(factory);
        installed = true;
    }
}

void AccessibleRoles::refresh(QObject* object)
{
    install();
    // Asking builds one when none was cached; dropping it costs nothing, the next ask rebuilds it.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
