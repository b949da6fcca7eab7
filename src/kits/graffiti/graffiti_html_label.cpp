#include "kits/graffiti/graffiti_html_label.h"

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
    setText(RenderedMarkup(markup));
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

QString GraffitiHTMLLabel::RenderedMarkup(const QString& markup)
{
    // Only inside a font tag: a size="N" in the text between tags is text.
    static const QRegularExpression fontTag(QStringLiteral(R"(<font\b[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression size(QStringLiteral(R"re(\ssize\s*=\s*"(\d+)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto tags = fontTag.globalMatch(markup); tags.hasNext();) {
        const QRegularExpressionMatch tag = tags.next();
        out += QStringView(markup).mid(from, tag.capturedStart() - from);
        QString text = tag.captured();
        text.replace(size, QStringLiteral(R"re( style="font-size:\1px")re"));
        out += text;
        from = tag.capturedEnd();
    }
    out += QStringView(markup).mid(from);
    return out;
}

} // namespace kits
