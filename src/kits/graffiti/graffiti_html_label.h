#pragma once

#include "framework/gui/control.h"

#include <QLabel>
#include <QString>

namespace kits {

// A transparent label that draws simple font-tag markup (colour, face and
// size) at its top left. Text() is the markup as given; a font tag's size is
// drawn as that many pixels, where Qt would read 1 to 7, and its colour, made
// for the light appearance, as one of its role readable on the window in the
// appearance in use (tw::TextColorOn), also after a palette change. It takes no focus and
// no text interaction, and follows no link. Text from outside that goes into
// its markup must be escaped by the caller (QString::toHtmlEscaped).
class GraffitiHTMLLabel : public QLabel, public tw::ControlBase {
    Q_OBJECT
public:
    GraffitiHTMLLabel();

    QString Text() const { return markup_; }
    void SetText(const QString& markup);
    QColor LinkColor() const;
    void SetLinkColor(const QColor& color);

    // The markup as Qt draws it over background: each font tag's size="N" as
    // N pixels, its color="#RRGGBB" readable on the background.
    static QString RenderedMarkup(const QString& markup, const QColor& background);

protected:
    void changeEvent(QEvent* event) override;

private:
    QString markup_;
};

} // namespace kits
