/*
 * Sets up the Qt application and turns an exception that escapes an event handler into one error
 * box and exit status 1. notify() delivers the events and hands what it catches to fail(), which
 * sets failing_ and so makes notify() drop the timer events of screens.
 */
#include "shell/ui/Application.h"

#include "shell/ui/FatalError.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("METRIVO"));
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (failing_ && event->type() == QEvent::Timer) {
        // While the error box is up no timer of a screen may go on.
        for (const QObject* o = receiver; o; o = o->parent()) {
            // Tested on the parents too, as the receiver may be a QTimer owned by a screen; true
            // reports the event as handled.
            if (o->inherits("Screen"))
                return true;
        }
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const FatalError& error) {
        fail(error);
    } catch (const std::exception& error) {
        fail(FatalError(QString::fromLocal8Bit(error.what())));
    }
    return true;
}

void Application::fail(const FatalError& error)
{
    // box.exec() runs an event loop of its own, so a second failure can arrive while the first is
    // shown; it is dropped.
    if (failing_)
        return;
    failing_ = true;
    if (shutdown_)
        shutdown_();
    for (QWidget* w : topLevelWidgets())
        w->hide();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("METRIVO"),
        error.message() + QStringLiteral("\n\nHet programma wordt beëindigd."), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    exit(1);
}
