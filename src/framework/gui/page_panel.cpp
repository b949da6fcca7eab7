/*
 * Builds a fixed set of stacked pages and keeps them and their anchored controls at the panel's
 * size, hidden pages included. A page switch reaches Events.Change through Qt's currentChanged
 * signal.
 */
#include "framework/gui/page_panel.h"

#include "framework/core/exceptions.h"
#include "framework/gui/anchor_layout.h"
#include "framework/gui/qt_boundary.h"

#include <QResizeEvent>

namespace tw {

PagePanel::PagePanel(int pageCount)
{
    setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < pageCount; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("page%1").arg(i));
        page->setGeometry(rect());
        new AnchorLayout(page);
        addWidget(page);
    }
    // Connected after the pages are added: the first one added becomes current, which would
    // otherwise raise Change during construction.
    connect(this, &QStackedWidget::currentChanged, this,
            [this] { AtQtBoundary(this, [this] { Events.Change(this); }); });
}

QWidget* PagePanel::Page(int i) const
{
    if (i < 0 || i >= count())
        throw OutOfBoundsException(QStringLiteral("page %1 of %2").arg(i).arg(count()));
    return widget(i);
}

void PagePanel::SetValue(int page)
{
    if (page < 0 || page >= count())
        return;
    setCurrentIndex(page);
}

void PagePanel::FitPages()
{
    // The stacked layout sizes its pages only when it is next activated; the
    // pages' controls must follow the panel at once.
    const QRect area = contentsRect();
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        page->setGeometry(area);
        // Qt holds back a hidden widget's resize event until it is shown, so the layout is given
        // its rectangle directly.
        if (auto* anchors = qobject_cast<AnchorLayout*>(page->layout()))
            anchors->setGeometry(page->rect());
    }
}

void PagePanel::resizeEvent(QResizeEvent* event)
{
    QStackedWidget::resizeEvent(event);
    FitPages();
}

} // namespace tw
