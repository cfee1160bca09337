#pragma once

// A song laid out on pages: the title, the artist, the key and capo line, the block of the
// diagrams of every chord the song uses (songchords.h), then the lyrics with each chord printed
// above the syllable it is played on, the chorus marked by a bar beside it, comments in a grey
// box. The sheet window shows these pages on screen, and its Export Song... and velvane-chord
// --song write them as PDF (A4 or Letter) with QPdfWriter; every diagram is drawn by
// drawDiagram, as on the sheet. Pages break between lines, never inside one (a chord line and
// its lyrics are one line), and the diagram block is on the first page.
//
// Sizes are points; the screen scales them.

#include "diagrampainter.h"
#include "sheetexport.h"
#include "songchords.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// What a song page shows, with the chords already transposed and named for the capo.
struct SongDrawing
{
    struct Line
    {
        enum class Kind { Lyrics, Comment, Label, Space };
        Kind kind = Kind::Lyrics;
        QString text;
        // The chords over the text: where each is played (an index into text) and its name.
        QList<std::pair<qsizetype, QString>> chords;
        bool chorus = false;
    };

    QString title;
    QString subtitle; // the artist and the subtitle
    QString keyLine; // "Capo 3 (sounds in Eb)"
    QList<ChordDiagram> diagrams;
    // By index of diagrams: the chord of the song each shows.
    QList<qsizetype> chordOfDiagram;
    QList<Line> lines;
};

SongDrawing songDrawing(const Song &song, const SongChords &chords, int capo,
                        const DiagramStyle &style = {});

struct SongLayout
{
    struct Item
    {
        enum class Kind { Title, Subtitle, KeyLine, Diagram, Chord, Lyrics, Comment, Label, Bar };
        Kind kind;
        QRectF frame;
        QString text;
        qsizetype diagram = -1; // Diagram: index into the drawing's diagrams
    };

    QSizeF pageSize;
    qreal diagramScale = 1; // points per pixel of the 88 x 85 picture
    QList<QList<Item>> pages;
};

SongLayout songLayout(const SongDrawing &drawing, Paper paper);

// One page; k device units per point.
void drawSongPage(QPainter &painter, const SongDrawing &drawing, const SongLayout &layout,
                  qsizetype page, qreal k);

QByteArray songPdf(const SongDrawing &drawing, Paper paper);

// songPdf written to path through writeFileSafely.
bool writeSongPdf(const SongDrawing &drawing, const QString &path, Paper paper,
                  QString *errorText = nullptr);
