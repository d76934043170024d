/*
 * Builds an exercise keypad from the two index rows of an ExerciseKind and turns mouse clicks and
 * typed characters into presses of its buttons. Clicks go straight to the handlers, while type()
 * sorts a keyboard event: letters gather in typed_ through typeLetter(), and digits, the comma and
 * Delete press a key at once. BackSpace has no button, so it shortens typed_ or calls eraseLast_.
 * A unit still waiting in typed_ is pressed by finishTyping() before the digit or comma that
 * follows it, which keeps the answer in typing order.
 */
#include "exercise/Keypad.h"

#include "exercise/ExerciseKind.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/KeyAccess.h"
#include "ui/Palette.h"
#include "ui/Screen.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Twips.
constexpr int column = exerciseColumn;
constexpr int keypadTop = 4200;
constexpr int keyHeight = 720;
constexpr int digitWidth = 735;
constexpr int keypadMargin = 120;
constexpr double keyPoints = 27.75;

// Unit captions need wider buttons than digits: 975 twips for one letter (or ","), up to 1335.
int keyWidth(const ExerciseKind& kind, int index)
{
    // A negative index is an empty place in a row and takes a digit's width on any keypad; it has
    // to be caught here, before at() is reached.
    if (kind.findsAmount() || index < 0)
        return digitWidth;
    const qsizetype letters = kind.keypad.at(index).size();
    return letters <= 1 ? 975 : letters == 2 ? 1035 : 1335;
}

} // namespace

Keypad::Keypad(QWidget* area, const ExerciseKind& kind, Handlers handlers)
    : QObject(area)
    , captions_(kind.keypad)
    , top_(kind.keypadTop)
    , bottom_(kind.keypadBottom)
{
    int bottomWidth = digitWidth; // Wissen closes the bottom row
    for (int i : kind.keypadBottom)
        bottomWidth += keyWidth(kind, i);
    int topWidth = 0;
    for (int i : kind.keypadTop)
        topWidth += keyWidth(kind, i);
    // The wider row sets the frame: three keys of 1035 above one of 975 plus the eraser give
    // max(3105, 1710) + 240 = 3345 twips.
    const int width = 2 * keypadMargin + std::max(topWidth, bottomWidth);

    frame = new QFrame(area);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(2);
    Controls::setColors(frame, Palette::navy, Palette::lightYellow);
    Twips::place(frame, column, keypadTop, width, 2 * keyHeight + 3 * keypadMargin);

    // Stored by caption index, not by place in a row. Each caption has to occur in one of the
    // rows, because setEnabled() uses every entry.
    keys.assign(static_cast<std::size_t>(kind.keypad.size()), nullptr);
    const QCursor hand = handCursor();
    auto row = [&](const std::vector<int>& indices, int y) {
        int x = keypadMargin;
        for (int i : indices) {
            const int w = keyWidth(kind, i);
            if (i >= 0) {
                auto* b = Controls::button(frame, QStringLiteral("cmdCijfer_%1").arg(i),
                    kind.keypad.at(i), QRect(x, y, w, keyHeight), keyPoints, Palette::lightGrey);
                b->setCursor(hand);
                if (kind.keypad.at(i) == QStringLiteral(","))
                    b->setToolTip(tr("Decimaal teken bijv. 0,5"));
                // Handler and index are copied into the lambda, since the constructor's parameter
                // and the loop variable are gone when a click comes.
                Guard::connect(b, &QPushButton::clicked, this,
                    [pressKey = handlers.pressKey, i] { pressKey(i); });
                keys[static_cast<std::size_t>(i)] = b;
            }
            x += w;
        }
        return x;
    };
    row(kind.keypadTop, keypadMargin);
    const int eraserLeft = row(kind.keypadBottom, keypadMargin + keyHeight + keypadMargin);
    eraseButton = Controls::iconButton(frame, QStringLiteral("cmdWissen"), QStringLiteral("wissen"),
        tr("WISSEN"), QRect(eraserLeft, 2 * keypadMargin + keyHeight, digitWidth, keyHeight));
    eraseButton->setCursor(hand);
    Guard::connect(eraseButton, &PictureButton::clicked, this, handlers.erase);
    eraseLast_ = handlers.eraseLast;
}

void Keypad::setEnabled(bool enabled)
{
    for (QPushButton* b : keys)
        b->setEnabled(enabled);
    eraseButton->setEnabled(enabled);
}

std::vector<std::vector<QAbstractButton*>> Keypad::rows() const
{
    std::vector<std::vector<QAbstractButton*>> rows(2);
    for (int i : top_) {
        if (i >= 0)
            rows[0].push_back(keys[static_cast<std::size_t>(i)]);
    }
    for (int i : bottom_) {
        if (i >= 0)
            rows[1].push_back(keys[static_cast<std::size_t>(i)]);
    }
    rows[1].push_back(eraseButton);
    return rows;
}

QAbstractButton* Keypad::keyOf(const QString& caption) const
{
    const qsizetype i = captions_.indexOf(caption);
    return i < 0 ? nullptr : keys[static_cast<std::size_t>(i)];
}

bool Keypad::type(const QKeyEvent& key)
{
    if (key.isAutoRepeat())
        return false;
    const QString text = key.text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    if (c.isLetter())
        return typeLetter(c.toLower());
    auto pressKey = [this](QAbstractButton* b) {
        // Presses a waiting unit first: "m" followed by a digit or comma enters m before that key.
        finishTyping();
        typed_.clear();
        KeyAccess::type(b);
        return true;
    };
    switch (key.key()) {
    case Qt::Key_Backspace:
        if (!typed_.isEmpty()) {
            typed_.chop(1);
            return true;
        }
        // Only while the pupil could press a key: the same rule as the keys themselves.
        if (eraseButton->isEnabled() && eraseButton->isVisibleTo(eraseButton->window())
            && eraseLast_)
            eraseLast_();
        return true;
    case Qt::Key_Delete:
        // Has to come before pressKey(), whose finishTyping() would otherwise press the waiting
        // unit just ahead of the eraser.
        typed_.clear(); // the letters go with the answer
        return pressKey(eraseButton);
    case Qt::Key_Comma:
    case Qt::Key_Period:
        // "." only as the numeric keypad's decimal key (Dutch layouts put "," there).
        if (key.key() == Qt::Key_Period && !(key.modifiers() & Qt::KeypadModifier))
            break;
        if (QAbstractButton* b = keyOf(QStringLiteral(",")))
            return pressKey(b);
        break;
    default:
        if (c.isDigit()) {
            if (QAbstractButton* b = keyOf(QString(c)))
                return pressKey(b);
        }
        break;
    }
    // Shift alone leaves the letters waiting, so "m" and then Shift with "M" still makes mm, as
    // type() lowers the case.
    if (key.key() != Qt::Key_Shift)
        finishTyping();
    return false;
}

bool Keypad::typeLetter(QChar letter)
{
    auto startingWith = [this](const QString& begin) {
        QStringList units;
        for (const QString& caption : captions_) {
            if (caption.size() > 0 && caption.at(0).isLetter() && caption.startsWith(begin))
                units << caption;
        }
        return units;
    };
    QString typed = typed_ + letter;
    // With units m and mm, "m" then "k" makes "mk", which begins nothing: m is pressed and "k" is
    // tried alone. If "k" begins no unit either, m stays pressed although the result is false.
    if (startingWith(typed).isEmpty()) {
        // The letter does not continue the unit begun: a whole unit typed so far counts, and the
        // letter starts a new one.
        finishTyping();
        typed = QString(letter);
        if (startingWith(typed).isEmpty()) {
            typed_.clear();
            return false;
        }
    }
    typed_ = typed;
    const QStringList units = startingWith(typed_);
    // One match is not enough: "k" may match only km and still has to wait for its "m". With m and
    // mm, "m" matches both and waits too.
    if (units.size() == 1 && units.first() == typed_)
        finishTyping();
    return true;
}

void Keypad::finishTyping()
{
    // Copied and cleared before the press, so typed_ is already empty while the key's handler
    // runs.
    const QString typed = typed_;
    typed_.clear();
    if (!typed.isEmpty())
        KeyAccess::type(keyOf(typed));
}
