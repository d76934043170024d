#include "ui/FirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Lives as a child of the window, so it goes with the window.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget* window, std::function<void()> action)
        : QObject(window)
        , action_(std::move(action))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            watched->removeEventFilter(this);
            // The paint is still under way here; the zero timer fires once the frame is flushed.
            QTimer::singleShot(0, this, [this] {
                std::function<void()> action = std::move(action_);
                deleteLater();
                action();
            });
        }
        return false;
    }

private:
    std::function<void()> action_;
    bool painted_ = false;
};

} // namespace

void afterFirstFrame(QWidget* window, std::function<void()> action)
{
    new FirstFrameWatch(window, std::move(action));
}
