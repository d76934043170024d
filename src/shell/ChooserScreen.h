#pragma once

#include "core/Units.h"
#include "ui/Screen.h"

class Navigator;
class QAbstractButton;
class QRadioButton;

// frmMenu2: the small chooser of the exercise mode for the quantity the main menu chose.
// "Sluiten" opens the exercise screen of that quantity and the selected mode, then closes the
// chooser. There is no way back to the menu.
class ChooserScreen : public Screen {
    Q_OBJECT
public:
    ChooserScreen(Quantity quantity, Navigator& navigator, QWidget* parent = nullptr);

    void showChooser();
    Quantity quantity() const { return quantity_; }

private:
    void setUpKeys(QAbstractButton* endButton);
    void startChosenExercise();

    Quantity quantity_;
    Navigator& navigator_;
    QRadioButton* amountOption_;
    QRadioButton* unitOption_;
};
