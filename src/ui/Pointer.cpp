#include "ui/Pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

class SystemPointer final : public Pointer {
public:
    QPoint cursor() const override
    {
        const QScreen* primary = QGuiApplication::primaryScreen();
        const QPoint origin = primary ? primary->geometry().topLeft() : QPoint();
        return QCursor::pos() - origin;
    }
    QSize screenSize() const override
    {
        const QScreen* primary = QGuiApplication::primaryScreen();
        return primary ? primary->size() : QSize();
    }
};

} // namespace

const Pointer& systemPointer()
{
    static const SystemPointer pointer;
    return pointer;
}
