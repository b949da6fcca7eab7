#include "kits/graffiti/graffiti_find_bar.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace kits {

GraffitiFindBar::GraffitiFindBar(QsciScintilla& editor, std::function<void(int height)> reserveTop)
    : QFrame(&editor),
      editor_(editor),
      reserveTop_(std::move(reserveTop)),
      field_(new QLineEdit(this)),
      previous_(new QPushButton(tr("Previous"), this)),
      next_(new QPushButton(tr("Next"), this))
{
    setObjectName(QStringLiteral("GraffitiFindBar"));
    // The application's font, not the editor's text font.
    setFont(QApplication::font());
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    field_->setObjectName(QStringLiteral("FindBarField"));
    field_->setClearButtonEnabled(true);
    previous_->setObjectName(QStringLiteral("FindBarPrevious"));
    next_->setObjectName(QStringLiteral("FindBarNext"));
    // The field keeps the focus: Return belongs to it, not to a default button.
    for (QPushButton* button : {previous_, next_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(field_, 1);
    row->addWidget(previous_);
    row->addWidget(next_);
    connect(previous_, &QPushButton::clicked, this, [this] { FindPrevious(); });
    connect(next_, &QPushButton::clicked, this, [this] { FindNext(); });
    field_->installEventFilter(this);
    editor.installEventFilter(this);
    hide();
}

void GraffitiFindBar::Present()
{
    FitToEditor();
    reserveTop_(height());
    show();
    raise();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void GraffitiFindBar::Dismiss()
{
    hide();
    reserveTop_(0);
    editor_.setFocus(Qt::OtherFocusReason);
}

void GraffitiFindBar::FitToEditor()
{
    const QRect area = editor_.contentsRect();
    setGeometry(area.left(), area.top(), area.width(), sizeHint().height());
}

bool GraffitiFindBar::FindNext()
{
    return findFrom(int(editor_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)), true);
}

bool GraffitiFindBar::FindPrevious()
{
    return findFrom(int(editor_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)), false);
}

bool GraffitiFindBar::findFrom(int position, bool forward)
{
    const QString text = field_->text();
    if (text.isEmpty())
        return false;
    int line = 0;
    int index = 0;
    editor_.lineIndexFromPosition(position, &line, &index);
    return editor_.findFirst(text, false, false, false, true, forward, line, index, true);
}

bool GraffitiFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &editor_ && event->type() == QEvent::Resize)
        FitToEditor();
    if (watched != field_ || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & Qt::ShiftModifier)
            FindPrevious();
        else
            FindNext();
        return true;
    case Qt::Key_Escape:
        Dismiss();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

} // namespace kits
