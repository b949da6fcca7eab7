#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QString>
#include <QWidget>

namespace kits {

// What the syntax editor lays over its text while it waits for a file or
// takes one dropped on it: a veil in the paper colour, a turning busy
// indicator and a caption under it. It covers its parent whole, following
// its size, and takes no input. Hidden until presented.
class GraffitiLoaderOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit GraffitiLoaderOverlay(QWidget* parent);

    // Shows it with or without the busy indicator.
    void Present(bool busy, const QString& caption);
    bool Busy() const { return busy_; }
    QString Caption() const { return caption_; }
    void SetColors(const QColor& paper, const QColor& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QBasicTimer turn_;
    int step_ = 0;
    bool busy_ = false;
    QString caption_;
    QColor paper_ = Qt::white;
    QColor text_ = Qt::black;
};

} // namespace kits
