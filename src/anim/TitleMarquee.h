#pragma once

#include <QString>

// A window caption that scrolls: every tick the first character moves to the end. The text is
// built from 30 blanks and the caption shown at that moment, so the caption comes back at the
// right after a stretch of blanks.
class TitleMarquee {
public:
    // strTitel = 30 blanks followed by the caption the window shows now.
    void build(const QString& currentCaption) { strTitel_ = QString(30, u' ') + currentCaption; }
    // One tick: rotates strTitel by one character and returns it as the new caption.
    QString tick()
    {
        if (!strTitel_.isEmpty())
            strTitel_ = strTitel_.mid(1) + strTitel_.at(0);
        return strTitel_;
    }
    const QString& strTitel() const { return strTitel_; }

private:
    QString strTitel_;
};
