#include "frmabout.h"

#include "apimodule.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>

namespace {
// The layout is designed in twips, at 15 twips to the pixel.
constexpr int TwipsPerPixel = 15;

int pixels(int twips)
{
    return qRound(double(twips) / TwipsPerPixel);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

const QColor DarkBlue(0, 0, 128);
const QColor Red(255, 0, 0);

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// One of the two lines of the etched separator, drawn from (x1, y) to (x2, y) in twips; the end
// point itself is not drawn.
void addLine(QWidget *parent, const char *name, int x1, int x2, int y, int thickness,
             const QColor &color)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(pixels(x1), pixels(y), pixels(x2) - pixels(x1), thickness);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    // A move over a line belongs to whatever lies beneath it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
}
} // namespace

frmAbout::frmAbout(QWidget *owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(twipsRect(0, 0, 5205, 2265).size());
    setWindowIcon(QApplication::windowIcon());
    setMouseTracking(true);

    // Created in this order so that the links lie above the bottoms of the two texts that reach
    // into them.
    picIcon = addLabel("picIcon", 240, 240, 480, 480);
    picIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));

    lblTitle = addLabel("lblTitle", 1050, 240, 1845, 240);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    lblTitle->setFont(titleFont);
    setTextColor(lblTitle, Qt::black);

    lblVersion = addLabel("lblVersion", 3240, 240, 1725, 225);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);

    lblDescription = addLabel("lblDescription", 1050, 480, 3885, 1050);
    setTextColor(lblDescription, Qt::black);
    // In the interface font its two paragraphs wrap to six lines, one more than the label holds
    // above the separator; a pixel smaller they wrap to five and nothing is cut off.
    QFont descriptionFont = lblDescription->font();
    descriptionFont.setPixelSize(QFontInfo(descriptionFont).pixelSize() - 1);
    lblDescription->setFont(descriptionFont);

    lblDisclaimer = addLabel("lblDisclaimer", 120, 1620, 1815, 465);
    lblDisclaimer->setText(QStringLiteral("Look for updates and other cool stuff online at:"));
    setTextColor(lblDisclaimer, Qt::black);

    Label2 = addLabel("Label2", 2040, 1623, 1935, 465);
    Label2->setText(QStringLiteral("Check out Orsolin online! Free music and more..."));
    setTextColor(Label2, Qt::black);

    lblLink = addLabel("lblLink", 120, 2040, 1575, 225);
    lblLink->setText(QUrl(APIModule::homePageUrl()).host());
    Label1 = addLabel("Label1", 2040, 2040, 1575, 225);
    Label1->setText(QUrl(APIModule::musicianUrl()).host());
    for (QLabel *link : {lblLink, Label1}) {
        QFont linkFont = link->font();
        linkFont.setBold(false);
        linkFont.setUnderline(true);
        link->setFont(linkFont);
        link->setCursor(Qt::WhatsThisCursor);
        setTextColor(link, DarkBlue);
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(4080, 1785, 1020, 345));
    cmdOK->setDefault(true);
    cmdOK->setMouseTracking(true);
    cmdOK->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Above the labels: the separator runs across the whole dialog.
    addLine(this, "Line1(1)", 90, 5160, 1605, 1, QColor(128, 128, 128));
    addLine(this, "Line1(0)", 105, 5160, 1620, 2, Qt::white);

    tmrClear = new QTimer(this);
    tmrClear->setObjectName(QStringLiteral("tmrClear"));
    tmrClear->setInterval(3000);
    // A coarse timer may tick up to 5 % early or late; the link stays lit for 3 s exactly.
    tmrClear->setTimerType(Qt::PreciseTimer);
    connect(tmrClear, &QTimer::timeout, this, &frmAbout::clearLinks);

    cmdOK->setFocus();
    load();
}

QLabel *frmAbout::addLabel(const char *name, int left, int top, int width, int height)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(twipsRect(left, top, width, height));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    // Opaque, in the dialog's own colour.
    label->setAutoFillBackground(true);
    // Moves over every label are seen here, so that those over the passive ones stop at them
    // instead of reaching the background.
    label->setMouseTracking(true);
    label->installEventFilter(this);
    return label;
}

void frmAbout::load()
{
    const QString title = QCoreApplication::applicationName();
    setWindowTitle(QStringLiteral("About ") + title);
    const QVersionNumber version =
        QVersionNumber::fromString(QCoreApplication::applicationVersion());
    lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                            .arg(version.majorVersion())
                            .arg(version.minorVersion())
                            .arg(version.microVersion()));
    lblTitle->setText(title);
    lblDescription->setText(
        QStringLiteral("Velvane makes chord diagrams that can be pasted into ")
        + QStringLiteral("Word or other documents, or saved as a BMP file.")
        + QStringLiteral("\r\n") + QStringLiteral("\r\n")
        + QStringLiteral("Click on the diagram to set fingering, and use the Up/Down arrows to ")
        + QStringLiteral("set the top fret number."));
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == lblLink || watched == Label1) {
            lightLink(static_cast<QLabel *>(watched));
        } else if (watched == lblDisclaimer || watched == cmdOK) {
            clearLinks();
        }
        // The button still needs its moves while it is held down.
        if (watched == cmdOK)
            break;
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
        if ((watched == lblLink || watched == Label1)
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressedLink = static_cast<QLabel *>(watched);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_pressedLink) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            QLabel *link = m_pressedLink;
            m_pressedLink = nullptr;
            // A click is a press and a release of the left button over the same link.
            if (mouse->button() == Qt::LeftButton
                && link->rect().contains(mouse->position().toPoint()))
                openLink(link);
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    // Moves over the background, and those that the OK button passes on.
    clearLinks();
    QDialog::mouseMoveEvent(event);
}

void frmAbout::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // Centred on the screen, not on the owner, with the title bar and border counted in
        // where the window system has told them already.
        QScreen *screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

void frmAbout::lightLink(QLabel *link)
{
    setTextColor(lblLink, link == lblLink ? Red : DarkBlue);
    setTextColor(Label1, link == Label1 ? Red : DarkBlue);
    // Enabling an enabled timer leaves its count running.
    if (!tmrClear->isActive())
        tmrClear->start();
}

void frmAbout::clearLinks()
{
    setTextColor(lblLink, DarkBlue);
    setTextColor(Label1, DarkBlue);
    tmrClear->stop();
}

void frmAbout::openLink(QLabel *link)
{
    // The lookup by type needs no file, so a folder that cannot be written stops nothing here.
    APIModule::ensureLinkFile();
    APIModule::OpenURL(link == lblLink ? APIModule::homePageUrl() : APIModule::musicianUrl(),
                       parentWidget());
}
