#pragma once

#include "ui/Screen.h"

class Navigator;
class QAbstractButton;
class QLineEdit;
class QRadioButton;

// frmMenu2: the small chooser of the exercise mode. The main menu writes the quantity into its
// txtKeuze right after showing it; "Sluiten" opens the exercise screen of that quantity and the
// selected mode, then closes the chooser. There is no way back to the menu.
class ChooserScreen : public Screen {
    Q_OBJECT
public:
    explicit ChooserScreen(Navigator& navigator, QWidget* parent = nullptr);

    void showChooser();
    QLineEdit* txtKeuze() const { return txtKeuze_; }

private:
    void setUpKeys(QAbstractButton* einde);
    void cmdEindeClick();

    Navigator& navigator_;
    QRadioButton* opt1_;
    QRadioButton* opt2_;
    QLineEdit* txtKeuze_;
};
