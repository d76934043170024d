#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

// Driving screens in widget tests as a pupil would, without waiting: buttons found by their given
// name, timers fired at once.

// Fires a running timer now, as if its interval had passed.
inline void fire(QTimer* timer)
{
    QVERIFY(timer->isActive());
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// The control with a given name on a screen; a warning names it when it is missing.
template <class T = QWidget> T* child(const QWidget& screen, const QString& name)
{
    T* w = screen.findChild<T*>(name);
    if (!w)
        qWarning("no control %s", qPrintable(name));
    return w;
}

// Clicks a button that the pupil can see and use.
inline void click(const QWidget& screen, const QString& name)
{
    auto* b = child<QAbstractButton>(screen, name);
    QVERIFY2(b && b->isVisible() && b->isEnabled(), qPrintable(name));
    b->click();
}

inline void press(QWidget* screen, const QString& name)
{
    click(*screen, name);
}

// The visible top-level window with a given name (a screen the program opened itself).
template <class T> T* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<T*>(w);
    }
    return nullptr;
}
