#pragma once

// The sheet window's Export Diagrams... dialog: the folder (typed or chosen with Browse...), the
// name template in which "%name%" stands for each diagram's printed name, and the width of PNG
// and BMP pictures. It shows the first file names the template gives and lets the user go on only
// with a folder that exists and a template that names a format. The window hands in the printed
// names and the last choice, and after Export reads the choice and writes the files.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

struct DiagramsExportChoice
{
    QString folder;
    QString nameTemplate;
    int width = 0; // PNG and BMP, in pixels
};

class DiagramsExportDialog : public QDialog
{
    Q_OBJECT

public:
    DiagramsExportDialog(const QStringList &names, const DiagramsExportChoice &choice,
                         QWidget *parent = nullptr);

    DiagramsExportChoice choice() const;
    // The files' names for the choice; empty while it is not usable.
    QStringList fileNames() const { return m_fileNames; }

private:
    void browse();
    void showChoice();

    QStringList m_names;
    QStringList m_fileNames;
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_template = nullptr;
    QSpinBox *m_width = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_export = nullptr;
};
