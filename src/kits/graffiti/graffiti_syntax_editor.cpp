#include "kits/graffiti/graffiti_syntax_editor.h"

#include "framework/gui/menu_router.h"
#include "framework/gui/qt_boundary.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMimeData>
#include <QUrl>

namespace kits {

namespace {

constexpr int kGraffitiBreakpointMarker = 1;

} // namespace

GraffitiSyntaxEditor::GraffitiSyntaxEditor()
    : FileDropCaption(QStringLiteral("Drop file to load")),
      FileDropCaptionWorking(QStringLiteral("Loading file..."))
{
    // The control's design values; the owner may set others.
    mode_ = 49;
    theme_ = 33;
    SetDisplayIndentGuides(true);
    SetShowFoldWidgets(true);
    SetWordWrap(true);
    SetTabSize(4);
    SetUseSoftTabs(false);
    SetPrintMarginColumn(80);
    SetShowPrintMargin(false);
    SetShowInvisibles(false);
    SetFontFamily(QStringLiteral("Monospace"));
    SetFontSize(12);

    setMarginType(kBreakpointMargin, SymbolMargin);
    setMarginSensitivity(kBreakpointMargin, true);
    setMarginMarkerMask(kBreakpointMargin, 1 << kGraffitiBreakpointMarker);
    markerDefine(Circle, kGraffitiBreakpointMarker);

    connect(this, &QsciScintilla::textChanged, this,
            [this] { tw::AtQtBoundary(this, [this] { Events.Change(this); }); });
    connect(this, &QsciScintilla::selectionChanged, this,
            [this] { tw::AtQtBoundary(this, [this] { Events.SelChange(this); }); });
    connect(this, &QsciScintilla::marginClicked, this, [this](int margin, int line, Qt::KeyboardModifiers) {
        if (margin == kBreakpointMargin)
            tw::AtQtBoundary(this, [this, line] { toggleBreakpoint(line); });
    });
    bindEditCommands();
}

void GraffitiSyntaxEditor::bindEditCommands()
{
    const auto act = [this](void (QsciScintilla::*command)()) {
        return [this, command] {
            (this->*command)();
            return true;
        };
    };
    MenuHandlers.Add(QStringLiteral("EditUndo"), act(&QsciScintilla::undo));
    MenuHandlers.Add(QStringLiteral("EditRedo"), act(&QsciScintilla::redo));
    MenuHandlers.Add(QStringLiteral("EditCut"), act(&QsciScintilla::cut));
    MenuHandlers.Add(QStringLiteral("EditCopy"), act(&QsciScintilla::copy));
    MenuHandlers.Add(QStringLiteral("EditPaste"), act(&QsciScintilla::paste));
    // Bound so that no handler behind the editor clears anything for it.
    MenuHandlers.Add(QStringLiteral("EditClear"), [] { return false; });
}

void GraffitiSyntaxEditor::EnableMenuItems()
{
    tw::MenuRouter& router = tw::Router();
    if (isUndoAvailable())
        router.EnableItem(u"EditUndo");
    if (isRedoAvailable())
        router.EnableItem(u"EditRedo");
    if (hasSelectedText()) {
        router.EnableItem(u"EditCopy");
        if (!isReadOnly())
            router.EnableItem(u"EditCut");
    }
    if (!isReadOnly())
        router.EnableItem(u"EditPaste");
}

void GraffitiSyntaxEditor::SetShowFoldWidgets(bool on)
{
    setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle);
}

void GraffitiSyntaxEditor::SetShowInvisibles(bool on)
{
    setWhitespaceVisibility(on ? WsVisible : WsInvisible);
    setEolVisibility(on);
}

void GraffitiSyntaxEditor::SetFontFamily(const QString& family)
{
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

void GraffitiSyntaxEditor::SetFontSize(int pixels)
{
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

bool GraffitiSyntaxEditor::HasBreakpoint(int line) const
{
    return (markersAtLine(line) & (1u << kGraffitiBreakpointMarker)) != 0;
}

void GraffitiSyntaxEditor::toggleBreakpoint(int line)
{
    if (HasBreakpoint(line)) {
        markerDelete(line, kGraffitiBreakpointMarker);
        Events.BreakpointRemoved(this, line);
    } else {
        markerAdd(line, kGraffitiBreakpointMarker);
        Events.BreakpointAdded(this, line);
    }
}

void GraffitiSyntaxEditor::focusInEvent(QFocusEvent* event)
{
    QsciScintilla::focusInEvent(event);
    tw::AtQtBoundary(this, [this] { Events.FocusReceived(this); });
}

void GraffitiSyntaxEditor::focusOutEvent(QFocusEvent* event)
{
    QsciScintilla::focusOutEvent(event);
    tw::AtQtBoundary(this, [this] { Events.FocusLost(this); });
}

bool GraffitiSyntaxEditor::takesFilesOf(const QMimeData* data) const
{
    if (!fileDropAllowed_ || !data || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return true;
    }
    return false;
}

void GraffitiSyntaxEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (takesFilesOf(event->mimeData()))
        event->acceptProposedAction();
    else
        QsciScintilla::dragEnterEvent(event);
}

void GraffitiSyntaxEditor::dragMoveEvent(QDragMoveEvent* event)
{
    if (takesFilesOf(event->mimeData()))
        event->acceptProposedAction();
    else
        QsciScintilla::dragMoveEvent(event);
}

void GraffitiSyntaxEditor::dropEvent(QDropEvent* event)
{
    if (!takesFilesOf(event->mimeData())) {
        QsciScintilla::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    tw::AtQtBoundary(this, [this, &urls] {
        for (const QUrl& url : urls) {
            if (url.isLocalFile()) {
                const QString path = url.toLocalFile();
                Events.FileDropped(this, path, QFileInfo(path).fileName());
            }
        }
    });
}

} // namespace kits
