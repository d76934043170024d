#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

struct ExerciseKind;
class PictureButton;
class QAbstractButton;
class QKeyEvent;
class QFrame;
class QPushButton;
class QWidget;

// The left column of an exercise screen, in twips from the design area's left edge: the texts, the
// answer row, the main button and the keypad all start here.
inline constexpr int exerciseColumn = 240;

// The keypad of an exercise screen: the frame Frame1 with the keys keys(i) in the two rows
// of the screen's row of the table, and the eraser cmdWissen closing the bottom row. Places are in
// twips on the design area; a key press is handed on with its index.
class Keypad : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int index)> pressKey;
        std::function<void()> erase;
        std::function<void()> eraseLast; // BackSpace
    };

    Keypad(QWidget* area, const ExerciseKind& kind, Handlers handlers);

    // Every key and the eraser together.
    void setEnabled(bool enabled);

    // The keys row by row, the eraser closing the bottom row: the grid of the arrow keys.
    std::vector<std::vector<QAbstractButton*>> rows() const;
    // A key of the keyboard typed on the keypad, pressing the same key a click would (nothing when
    // the keypad is disabled): digits, "," (also the numeric keypad's decimal key), Delete for the
    // eraser, BackSpace for the last key typed, and on a unit keypad the letters of a unit. Letters
    // gather until they name exactly one unit that no other unit begins with ("k" "m" presses km,
    // "d" "m" dm); a whole unit that a longer one begins with ("m" before "mm") is pressed by the
    // next key that does not continue it (Enter, another letter, Space, Tab). BackSpace takes back
    // the last letter still gathering, else the last key of the answer; Delete throws the letters
    // away with the answer; a letter that begins no unit is passed over. True when the key was one
    // of these.
    bool type(const QKeyEvent& key);
    // Presses the unit typed so far if it is a whole one (m waiting for a possible mm).
    void finishTyping();

    QFrame* frame = nullptr;
    std::vector<QPushButton*> keys; // by index; the keys of the table
    PictureButton* eraseButton = nullptr;

private:
    bool typeLetter(QChar letter);
    QAbstractButton* keyOf(const QString& caption) const;

    std::function<void()> eraseLast_;
    QStringList captions_;
    std::vector<int> top_;
    std::vector<int> bottom_;
    QString typed_; // letters of a unit typed so far
};
