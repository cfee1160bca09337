/*
 * Sets a song as pages of text with its chords above the words and its diagrams at the head.
 * songDrawing first settles what is shown: transposed chord names, the key line, and which lines
 * belong to a chorus. songLayout then gives every piece a frame in points and breaks the pages,
 * and drawSongPage paints one page at any scale without deciding positions again. Layout and
 * painting must take their fonts from the same fontOf, or the text would no longer match its
 * frames.
 */
#include "songpage.h"

#include "safewrite.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal Margin = 36;
constexpr qreal TitleSize = 18, SubtitleSize = 12, KeySize = 11, TextSize = 11;
constexpr qreal DiagramGap = 10, BlockGap = 16;
// The chorus is indented and marked by a bar in the indent.
constexpr qreal ChorusIndent = 14, BarLeft = 4, BarWidth = 1.5;

using Item = SongLayout::Item;
using Kind = SongLayout::Item::Kind;

QFont songFont(qreal size, bool bold = false, bool italic = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    font.setItalic(italic);
    font.setPixelSize(std::max(1, qRound(size)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The layout measures with k = 1 and the painting passes the device's factor. The size is rounded
// to whole pixels after scaling: 11 points at a k of 16.67 become 183 pixels, so widths on paper
// differ slightly from those measured.
QFont fontOf(Kind kind, qreal k = 1)
{
    switch (kind) {
    case Kind::Title:
        return songFont(TitleSize * k, true);
    case Kind::Subtitle:
        return songFont(SubtitleSize * k);
    case Kind::KeyLine:
        return songFont(KeySize * k, true);
    case Kind::Chord:
        return songFont(TextSize * k, true);
    case Kind::Comment:
    case Kind::Label:
        return songFont(TextSize * k, false, true);
    default:
        return songFont(TextSize * k);
    }
}

// Cuts at a byte count, not a character count, and stops at the end of the text if bytes lies
// beyond it.
QString utf8Prefix(const std::string &text, std::size_t bytes)
{
    return QString::fromUtf8(text.data(), qsizetype(std::min(bytes, text.size())));
}

} // namespace

SongDrawing songDrawing(const Song &song, const SongChords &chords, int capo,
                        const DiagramStyle &style)
{
    SongDrawing drawing;
    drawing.title = QString::fromStdString(song.value("title"));
    QStringList subtitle;
    for (const char *name : {"artist", "subtitle"}) {
        const std::string value = song.value(name);
        if (!value.empty())
            subtitle << QString::fromStdString(value);
    }
    drawing.subtitle = subtitle.join(QStringLiteral(" \u00B7 "));
    drawing.keyLine = QString::fromStdString(keyAndCapoLine(song, capo));
    for (std::size_t i = 0; i < chords.chords.size(); ++i) {
        if (chords.chords[i].diagram) {
            drawing.diagrams << chordDiagramOf(*chords.chords[i].diagram, style);
            // Chords without a diagram are skipped, so the two indexes drift apart: if only chords
            // 0 and 2 have one, diagram 1 belongs to chord 2. This list keeps the way back.
            drawing.chordOfDiagram << qsizetype(i);
        }
    }

    const int shift = shownShift(song, capo);
    const Spelling spelling = shownSpelling(song, capo);
    // Carried from line to line: start_of_chorus sets it, and the start of any other section or
    // the end of any section clears it.
    bool chorus = false;
    using Line = SongDrawing::Line;
    for (const SongLine &line : song.lines) {
        Line shown;
        shown.chorus = chorus;
        switch (line.kind) {
        case SongLine::Kind::Lyrics:
            shown.text = QString::fromStdString(line.lyrics);
            for (const ChordMark &mark : line.chords) {
                // The mark's offset counts UTF-8 bytes, while the layout cuts a QString. The
                // length of the converted prefix is the matching position: after "é", 2 bytes, the
                // chord stands at 1. A symbol with a leading star loses the star and is shown as
                // written, neither transposed nor respelled.
                shown.chords.append(
                    {utf8Prefix(line.lyrics, mark.offset).size(),
                     QString::fromStdString(mark.symbol.starts_with('*')
                                                ? mark.symbol.substr(1)
                                                : shownSymbol(mark.symbol, shift, spelling))});
            }
            break;
        case SongLine::Kind::Blank:
            shown.kind = Line::Kind::Space;
            break;
        case SongLine::Kind::Comment:
            // These source lines are not printed; the comments that do appear on the page come
            // from directives, below.
            continue;
        case SongLine::Kind::Directive:
            if (line.name.starts_with("comment") || line.name == "highlight") {
                shown.kind = Line::Kind::Comment;
                shown.text = QString::fromStdString(line.value);
            } else if (line.name.starts_with("start_of_")) {
                // The state changes even if the label turns out empty and no line is added. The
                // label takes the new state itself, so a chorus heading is indented with its
                // chorus.
                chorus = line.name == "start_of_chorus";
                shown.chorus = chorus;
                shown.kind = Line::Kind::Label;
                shown.text = QString::fromStdString(line.value);
                if (shown.text.isEmpty() && chorus)
                    shown.text = QStringLiteral("Chorus");
                if (shown.text.isEmpty())
                    continue;
            } else if (line.name.starts_with("end_of_")) {
                chorus = false;
                continue;
            } else {
                continue;
            }
            break;
        }
        drawing.lines << shown;
    }
    return drawing;
}

SongLayout songLayout(const SongDrawing &drawing, Paper paper)
{
    SongLayout layout;
    layout.pageSize = paperSize(paper);
    const qreal width = layout.pageSize.width() - 2 * Margin;
    const qreal bottom = layout.pageSize.height() - Margin;
    layout.pages.append(QList<Item>());
    qreal y = Margin;

    // Adds one heading line at y and moves y below it; an empty text takes no room at all.
    auto line = [&](Kind kind, const QString &text) {
        if (text.trimmed().isEmpty())
            return;
        const qreal height = QFontMetricsF(fontOf(kind)).height();
        layout.pages.back().append({kind, QRectF(Margin, y, width, height), text});
        y += height;
    };
    line(Kind::Title, drawing.title.simplified());
    line(Kind::Subtitle, drawing.subtitle.simplified());
    line(Kind::KeyLine, drawing.keyLine);
    // The gap is added only under a printed heading, so a song without one starts right at the
    // margin.
    if (y > Margin)
        y += BlockGap / 2;

    // The diagrams at the single diagram's size, in as many columns as the page holds.
    const QSizeF cell = diagramSize(TwipsPerPixel);
    // One gap is added to the width because n cells have only n - 1 gaps. With a cell 88 wide on
    // A4, (523 + 10) / 98 gives 5 columns, which take 480 of the 523 points. One column is used
    // even if a cell were wider than the page.
    const int columns = std::max(1, int((width + DiagramGap) / (cell.width() + DiagramGap)));
    for (qsizetype i = 0; i < drawing.diagrams.size(); ++i) {
        const int column = int(i % columns);
        if (column == 0 && i > 0)
            y += cell.height() + DiagramGap;
        layout.pages.back().append(
            {Kind::Diagram, QRectF(QPointF(Margin + column * (cell.width() + DiagramGap), y), cell),
             QString(), i});
    }
    if (!drawing.diagrams.isEmpty())
        y += cell.height() + BlockGap;

    const QFontMetricsF text(fontOf(Kind::Lyrics));
    const QFontMetricsF chord(fontOf(Kind::Chord));
    const qreal space = chord.horizontalAdvance(QLatin1Char(' '));
    for (const SongDrawing::Line &shown : drawing.lines) {
        // The frames of a line are built with their tops counted from 0, because its page is known
        // only when its height is.
        QList<Item> items;
        const qreal left = Margin + (shown.chorus ? ChorusIndent : 0);
        qreal height = 0;
        using LineKind = SongDrawing::Line::Kind;
        switch (shown.kind) {
        case LineKind::Space:
            height = text.height() / 2;
            break;
        case LineKind::Comment:
        case LineKind::Label: {
            const Kind kind = shown.kind == LineKind::Comment ? Kind::Comment : Kind::Label;
            const QFontMetricsF metrics(fontOf(kind));
            const qreal pad = shown.kind == LineKind::Comment ? 3 : 0;
            height = metrics.height() + 2 * pad;
            // Room to spare: fonts at the screen's sizes are a little wider than on paper.
            const qreal rest = width - (left - Margin);
            const qreal textWidth =
                std::min(rest, metrics.horizontalAdvance(shown.text) * 1.08 + 2 * pad);
            // A comment's frame is also its grey box, so it hugs the text; a label has no box and
            // may use the rest of the line.
            items.append({kind, QRectF(left, 0, kind == Kind::Label ? rest : textWidth, height),
                          shown.text});
            // Two points of air below the frame. They count towards the line's height, so a chorus
            // bar runs through them without a break.
            height += 2;
            break;
        }
        case LineKind::Lyrics: {
            const bool chorded = !shown.chords.isEmpty();
            const qreal lyricsTop = chorded ? chord.height() : 0;
            // Starting one space to the left lets the first chord stand at the very start of the
            // line.
            qreal end = left - space;
            for (const auto &[at, name] : shown.chords) {
                // A chord stands above its syllable unless the chord before it is in the way. With
                // left at 36 and a space of 3, a chord from 36 to 56 pushes one due at 50 on to
                // 59; the lyrics themselves do not move.
                const qreal x =
                    std::max(left + text.horizontalAdvance(shown.text.left(at)), end + space);
                const qreal w = chord.horizontalAdvance(name);
                items.append({Kind::Chord, QRectF(x, 0, w, chord.height()), name});
                end = x + w;
            }
            if (!shown.text.trimmed().isEmpty()) {
                items.append({Kind::Lyrics,
                              QRectF(left, lyricsTop, width - (left - Margin), text.height()),
                              shown.text});
                height = lyricsTop + text.height();
            } else {
                // A line of chords alone takes one row, and a line with neither chords nor words
                // takes no height.
                height = lyricsTop;
            }
            break;
        }
        }
        // A line that does not fit starts the next page; so does nothing but a space.
        if (y + height > bottom && y > Margin) {
            // The test for y above the margin keeps a line that is taller than a whole page from
            // opening one empty page after another.
            layout.pages.append(QList<Item>());
            y = Margin;
            // Dropping the space here lets the next line begin at the margin and not half a line
            // lower.
            if (shown.kind == LineKind::Space)
                continue;
        }
        // Each chorus line brings its own piece of the bar, as high as the line; the pieces meet
        // to form one bar and break with the page.
        if (shown.chorus && height > 0)
            items.append({Kind::Bar, QRectF(Margin + BarLeft, 0, BarWidth, height), QString()});
        for (Item &item : items) {
            item.frame.translate(0, y);
            layout.pages.back().append(item);
        }
        y += height;
    }
    return layout;
}

void drawSongPage(QPainter &painter, const SongDrawing &drawing, const SongLayout &layout,
                  qsizetype page, qreal k)
{
    painter.fillRect(QRectF(QPointF(), layout.pageSize * k), Qt::white);
    // A page number out of range leaves a blank white page.
    if (page < 0 || page >= layout.pages.size())
        return;
    for (const Item &item : layout.pages.at(page)) {
        const QRectF frame(item.frame.topLeft() * k, item.frame.size() * k);
        switch (item.kind) {
        case Kind::Diagram:
            drawDiagram(painter, drawing.diagrams.at(item.diagram),
                        {frame.topLeft(), TwipsPerPixel / (layout.diagramScale * k)});
            continue;
        case Kind::Bar:
            painter.fillRect(frame, Qt::black);
            continue;
        case Kind::Comment:
            painter.fillRect(frame, QColor(0xe4, 0xe4, 0xe4));
            break;
        default:
            break;
        }
        painter.save();
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(fontOf(item.kind, k));
        painter.setPen(Qt::black);
        const int flags = Qt::TextSingleLine | Qt::AlignVCenter
            | (item.kind == Kind::Comment ? Qt::AlignHCenter : Qt::AlignLeft);
        // A chord's frame is exactly as wide as its name was when measured, so the slightest
        // growth on the device would turn it into an ellipsis; chords are therefore drawn whole.
        // Other text gets one unit of slack before it is shortened.
        const QString text = item.kind == Kind::Chord
            ? item.text
            : QFontMetricsF(painter.font(), painter.device())
                  .elidedText(item.text, Qt::ElideRight, frame.width() + 1);
        painter.drawText(frame, flags, text);
        painter.restore();
    }
}

QByteArray songPdf(const SongDrawing &drawing, Paper paper)
{
    const SongLayout layout = songLayout(drawing, paper);
    const QString title = drawing.title.simplified();
    // The PDF has as many pages as the layout, which always holds at least one, so an empty song
    // still gives a valid document.
    return pdfPages(paper, title.isEmpty() ? QStringLiteral("Song") : title, layout.pages.size(),
                    [&](QPainter &painter, qsizetype page, qreal k) {
                        drawSongPage(painter, drawing, layout, page, k);
                    });
}

bool writeSongPdf(const SongDrawing &drawing, const QString &path, Paper paper, QString *errorText)
{
    return writeFileSafely(path, songPdf(drawing, paper), errorText);
}
