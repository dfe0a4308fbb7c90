// The frame the two questions of the year-end closing (`TD_C6`, `TD_C7`) share: caption
// "Jahresabschluss", the question `Label1` word-wrapped above the grid `HG` with the account
// number in its first column, "OK" (`Button1`, the default button) and "Abbrechen" (`Button2`,
// cancels the closing) below.
#pragma once

#include <QtGlobal>

class QDialog;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zelto::statements {

// The window flags of the questions: no title-bar buttons, on top.
Qt::WindowFlags frageFensterflags();
void frageRahmen(QDialog &dialog, QLabel *Label1, QTableWidget *HG, QPushButton *Button1,
                 QPushButton *Button2);

} // namespace zelto::statements
