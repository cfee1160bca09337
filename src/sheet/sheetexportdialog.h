#pragma once

// The sheet window's Export Sheet... dialog. The user picks the format (PNG picture, SVG drawing,
// PDF document), for PNG the scale (1 to 10 times the diagrams' 88 x 85 pixels) and for PDF the
// paper (A4, Letter), and reads what that gives: the picture's size or the number of pages. The
// window hands in the sheet as it is drawn and its last choice, which carries the grid's columns,
// and after Export reads the new choice; the file is chosen and written there.

#include "sheetexport.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class SheetExportDialog : public QDialog
{
    Q_OBJECT

public:
    SheetExportDialog(const SheetDrawing &drawing, const SheetExportChoice &choice,
                      QWidget *parent = nullptr);

    SheetExportChoice choice() const;

private:
    void showChoice();

    SheetDrawing m_drawing;
    int m_columns;
    QComboBox *m_format = nullptr;
    QDoubleSpinBox *m_scale = nullptr;
    QComboBox *m_paper = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_export = nullptr;
};
