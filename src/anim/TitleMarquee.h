#pragma once

#include <QString>

// A window caption that scrolls: every tick the first character moves to the end. The text is
// built from 30 blanks and the caption shown at that moment, so the caption comes back at the
// right after a stretch of blanks.
class TitleMarquee {
public:
    // caption = 30 blanks followed by the caption the window shows now.
    void build(const QString& currentCaption) { caption_ = QString(30, u' ') + currentCaption; }
    // One tick: rotates caption by one character and returns it as the new caption.
    QString tick()
    {
        if (!caption_.isEmpty())
            caption_ = caption_.mid(1) + caption_.at(0);
        return caption_;
    }
    const QString& caption() const { return caption_; }

private:
    QString caption_;
};
