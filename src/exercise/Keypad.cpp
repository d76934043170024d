#include "exercise/Keypad.h"

#include "exercise/ExerciseKind.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/Palette.h"
#include "ui/Screen.h"

#include <QFrame>
#include <QPushButton>

namespace {

// Twips.
constexpr int column = 240;
constexpr int keypadTop = 4200;
constexpr int keyHeight = 720;
constexpr int digitWidth = 735;
constexpr int keypadMargin = 120;
constexpr double keyPoints = 27.75;

// Unit captions need wider buttons than digits: 975 twips for one letter (or ","), up to 1335.
int keyWidth(const ExerciseKind& kind, int index)
{
    if (kind.findsAmount() || index < 0)
        return digitWidth;
    const qsizetype letters = kind.keypad.at(index).size();
    return letters <= 1 ? 975 : letters == 2 ? 1035 : 1335;
}

} // namespace

Keypad::Keypad(QWidget* area, const ExerciseKind& kind, Handlers handlers)
    : QObject(area)
{
    int bottomWidth = digitWidth; // Wissen closes the bottom row
    for (int i : kind.keypadBottom)
        bottomWidth += keyWidth(kind, i);
    int topWidth = 0;
    for (int i : kind.keypadTop)
        topWidth += keyWidth(kind, i);
    const int width = 2 * keypadMargin + std::max(topWidth, bottomWidth);

    Frame1 = new QFrame(area);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Frame1->setLineWidth(2);
    Controls::setColors(Frame1, Palette::navy, Palette::lightYellow);
    Twips::place(Frame1, column, keypadTop, width, 2 * keyHeight + 3 * keypadMargin);

    cmdCijfer.assign(static_cast<std::size_t>(kind.keypad.size()), nullptr);
    const QCursor hand = handCursor();
    auto row = [&](const std::vector<int>& indices, int y) {
        int x = keypadMargin;
        for (int i : indices) {
            const int w = keyWidth(kind, i);
            if (i >= 0) {
                auto* b = Controls::button(Frame1, QStringLiteral("cmdCijfer_%1").arg(i),
                    kind.keypad.at(i), QRect(x, y, w, keyHeight), keyPoints, Palette::lightGrey);
                b->setFocusPolicy(Qt::NoFocus);
                b->setCursor(hand);
                if (kind.keypad.at(i) == QStringLiteral(","))
                    b->setToolTip(QStringLiteral("Decimaal teken bijv. 0,5"));
                Guard::connect(
                    b, &QPushButton::clicked, this, [cijfer = handlers.cijfer, i] { cijfer(i); });
                cmdCijfer[static_cast<std::size_t>(i)] = b;
            }
            x += w;
        }
        return x;
    };
    row(kind.keypadTop, keypadMargin);
    const int eraserLeft = row(kind.keypadBottom, keypadMargin + keyHeight + keypadMargin);
    cmdWissen = Controls::iconButton(Frame1, QStringLiteral("cmdWissen"), QStringLiteral("wissen"),
        QStringLiteral("WISSEN"),
        QRect(eraserLeft, 2 * keypadMargin + keyHeight, digitWidth, keyHeight));
    cmdWissen->setCursor(hand);
    Guard::connect(cmdWissen, &PictureButton::clicked, this, handlers.wissen);
}

void Keypad::setEnabled(bool enabled)
{
    for (QPushButton* b : cmdCijfer)
        b->setEnabled(enabled);
    cmdWissen->setEnabled(enabled);
}
