/*
 * Draws font-tag markup in a label by rewriting the tags into what Qt's rich text can show.
 * SetText keeps the markup as given and hands the label a rendered copy. A palette change renders
 * again from the kept markup, so a colour already adapted to one background is never the input for
 * the next.
 */
#include "kits/graffiti/graffiti_html_label.h"

#include "framework/gui/appearance.h"

#include <QEvent>
#include <QPalette>
#include <QRegularExpression>

namespace kits {

GraffitiHTMLLabel::GraffitiHTMLLabel()
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    SetLinkColor(QColor(0x00, 0x00, 0xFF));
}

void GraffitiHTMLLabel::SetText(const QString& markup)
{
    markup_ = markup;
    setText(RenderedMarkup(markup, palette().color(QPalette::Window)));
}

void GraffitiHTMLLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // SetLinkColor changes the palette and so can arrive here as well. setText leaves the palette
    // alone, so this does not trigger itself.
    if (event->type() == QEvent::PaletteChange)
        setText(RenderedMarkup(markup_, palette().color(QPalette::Window)));
}

QColor GraffitiHTMLLabel::LinkColor() const
{
    return palette().color(QPalette::Link);
}

void GraffitiHTMLLabel::SetLinkColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Link, color);
    setPalette(p);
}

QString GraffitiHTMLLabel::RenderedMarkup(const QString& markup, const QColor& background)
{
    // Only inside a font tag: a size="N" in the text between tags is text.
    static const QRegularExpression fontTag(QStringLiteral(R"(<font\b[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A tag's size="14" becomes style="font-size:14px"; a size without quotes, or with a sign such
    // as "+1", does not match and stays as written.
    static const QRegularExpression size(QStringLiteral(R"re(\ssize\s*=\s*"(\d+)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression color(QStringLiteral(R"re(\scolor\s*=\s*"(#[0-9A-Fa-f]{6})")re"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto tags = fontTag.globalMatch(markup); tags.hasNext();) {
        const QRegularExpressionMatch tag = tags.next();
        out += QStringView(markup).mid(from, tag.capturedStart() - from);
        QString text = tag.captured();
        text.replace(size, QStringLiteral(R"re( style="font-size:\1px")re"));
        // Matched only after the size was replaced: that changes the tag's length, and the offsets
        // used below must fit the text as it is now.
        if (const QRegularExpressionMatch given = color.match(text); given.hasMatch()) {
            const QColor designed(given.captured(1));
            const QColor shown = tw::TextColorOn(designed, background);
            if (shown != designed)
                text.replace(given.capturedStart(1), given.capturedLength(1), shown.name());
        }
        out += text;
        from = tag.capturedEnd();
    }
    // The text after the last tag; markup without a font tag is copied whole here, as from is
    // still 0.
    out += QStringView(markup).mid(from);
    return out;
}

} // namespace kits
