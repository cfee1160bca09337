#pragma once

// A picture stretched to the control's size that reports clicks, like the arrow images beside the
// chord box. Both presses of a double-click count: the first reports Click, the second DblClick.

#include <QPixmap>
#include <QWidget>

class ImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit ImageControl(const QPixmap &picture, QWidget *parent = nullptr);

    const QPixmap &picture() const { return m_picture; }

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_swallowRelease = false;
};
