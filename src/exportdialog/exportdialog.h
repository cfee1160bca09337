#pragma once

// The Export Image... dialog. The user picks the format (PNG, SVG, PDF) and, for PNG, the size
// (1x, 2x, 4x or 8x the 88 x 85 diagram, or a width in pixels), and sees what will be written,
// drawn again at every change. The window's export command hands in the diagram that picChord
// shows and the last choice, and after Export reads the new choice; the file is chosen and
// written there.

#include "diagramexport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;

struct ExportChoice
{
    ImageFormat format = ImageFormat::Png;
    int width = 4 * MinPictureWidth; // for PNG
};

class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    ExportDialog(const ChordDiagram &diagram, const ExportChoice &choice,
                 QWidget *parent = nullptr);

    ExportChoice choice() const;

    // The preview's size: the diagram four times as large.
    static QSize previewSize();

private:
    void showChoice();
    QPixmap preview(const ExportChoice &choice) const;

    ChordDiagram m_diagram;
    QComboBox *m_format = nullptr;
    QComboBox *m_size = nullptr;
    QSpinBox *m_width = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_details = nullptr;
};
