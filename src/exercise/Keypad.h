#pragma once

#include <QObject>

#include <functional>
#include <vector>

struct ExerciseKind;
class PictureButton;
class QFrame;
class QPushButton;
class QWidget;

// The keypad of an exercise screen: the frame Frame1 with the keys cmdCijfer(i) in the two rows
// of the screen's row of the table, and the eraser cmdWissen closing the bottom row. Places are in
// twips on the design area; a key press is handed on with its index.
class Keypad : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int index)> cijfer;
        std::function<void()> wissen;
    };

    Keypad(QWidget* area, const ExerciseKind& kind, Handlers handlers);

    // Every key and the eraser together.
    void setEnabled(bool enabled);

    QFrame* Frame1 = nullptr;
    std::vector<QPushButton*> cmdCijfer; // by index; the keys of the table
    PictureButton* cmdWissen = nullptr;
};
