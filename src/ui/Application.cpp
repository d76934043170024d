#include "ui/Application.h"

#include "core/FatalError.h"
#include "ui/DesktopSession.h"
#include "ui/FocusRing.h"
#include "ui/Screen.h"

#include <QFontMetricsF>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Fusion, with the tick boxes and option circles sized to their text, so they grow with the
// screens when those are scaled up, and the program's focus ring on the controls of the standard
// dialogs (the name box, the message boxes), whose buttons and text field the style draws.
class ProgramStyle final : public QProxyStyle {
public:
    ProgramStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if ((element == CE_CheckBox || element == CE_RadioButton) && button && widget) {
            // The tick and the dot stand clear of the ring along the control's edge: the whole
            // drawing moves in by the ring's width.
            QStyleOptionButton inside = *button;
            inside.rect.setLeft(inside.rect.left() + FocusRing::clearance(widget));
            QProxyStyle::drawControl(element, &inside, painter, widget);
        } else {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        if (element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton)
            ring(option, painter, widget, option->rect);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_PanelLineEdit)
            ring(option, painter, widget, option->rect);
    }

    // A tick box or option button that sizes itself makes room for its drawing moved in.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if ((type == CT_CheckBox || type == CT_RadioButton) && widget)
            s.rwidth() += FocusRing::clearance(widget);
        return s;
    }

    // The text of a text field (the name box) keeps clear of the ring.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            const int c = FocusRing::clearance(field);
            field->setTextMargins(c, c / 2, c, c / 2);
        }
    }
    using QProxyStyle::polish;

private:
    static void ring(
        const QStyleOption* option, QPainter* painter, const QWidget* widget, const QRect& box)
    {
        if (widget && painter && (option->state & State_HasFocus))
            FocusRing::paint(*painter, widget, box);
    }

    int pixelMetric(
        PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            if (widget)
                return std::max(base, qRound(QFontMetricsF(widget->font()).ascent()));
            return base;
        default:
            return base;
        }
    }
};

// Runs before QApplication's constructor, which starts the platform plugin.
int& sessionPrepared(int& argc)
{
    prepareDesktopSession();
    return argc;
}

constexpr int endSignals[] = { SIGTERM, SIGINT, SIGHUP };

// The signal handler's end of the pair writes one byte; the user-interface thread reads it.
int signalSockets[2] = { -1, -1 };

// A second signal of the same kind ends the program at once, should the orderly end hang.
void onEndSignal(int signal)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[1], &byte, 1);
    struct sigaction fallback { };
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(sessionPrepared(argc), argv)
{
    setApplicationName(QStringLiteral("METRIVO"));
    setStyle(new ProgramStyle);
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    setFont(f);
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    // A school's own wording, built into the program (translations/), for the computer's language;
    // none matches a Dutch computer, and the program's own words stand.
    auto* wording = new QTranslator(this);
    if (wording->load(
            QLocale(), QStringLiteral("metrivo"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        installTranslator(wording);
    endOnSignals();
}

Application::~Application()
{
    Screen::holdAllTimers(false);
    if (signalSockets[0] < 0)
        return;
    for (const int s : endSignals)
        std::signal(s, SIG_DFL);
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void Application::endOnSignals()
{
    if (signalSockets[0] >= 0
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalSockets[0], &byte, 1);
        // exit(), not quit(): quit() first asks every window to close, which a screen refuses.
        // Every running event loop ends, a modal box's too.
        QCoreApplication::exit(0);
    });
    struct sigaction action { };
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : endSignals)
        ::sigaction(s, &action, nullptr);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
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
    if (failing_)
        return;
    failing_ = true;
    // While the error box is up no timer of a screen may go on.
    Screen::holdAllTimers(true);
    if (shutdown_)
        shutdown_();
    for (QWidget* w : topLevelWidgets())
        w->hide();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("METRIVO"),
        error.message() + QStringLiteral("\n\n")
            + QCoreApplication::translate("FatalError", "Het programma wordt beëindigd."),
        QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    exit(1);
}
