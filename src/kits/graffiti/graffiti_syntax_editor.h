#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"
#include "framework/gui/menu_handlers.h"

#include <Qsci/qsciscintilla.h>

namespace kits {

// The syntax-highlighting text editor control on QScintilla. The text is
// kept as it comes, line ends included. Mode and Theme are the kit's numbers;
// they are kept and choose nothing yet. While it has the focus its Edit
// commands go to the text: Undo, Redo, Cut, Copy and Paste act, Clear is
// answered as not handled. A local file dropped on it is reported through
// FileDropped instead of being inserted, while FileDropAllowed.
class GraffitiSyntaxEditor : public QsciScintilla, public tw::ControlBase, public tw::MenuTarget {
    Q_OBJECT
public:
    GraffitiSyntaxEditor();

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }

    int Mode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    int Theme() const { return theme_; }
    void SetTheme(int theme) { theme_ = theme; }

    bool DisplayIndentGuides() const { return indentationGuides(); }
    void SetDisplayIndentGuides(bool on) { setIndentationGuides(on); }
    bool ShowFoldWidgets() const { return folding() != NoFoldStyle; }
    void SetShowFoldWidgets(bool on);
    bool WordWrap() const { return wrapMode() == WrapWord; }
    void SetWordWrap(bool on) { setWrapMode(on ? WrapWord : WrapNone); }
    int TabSize() const { return tabWidth(); }
    void SetTabSize(int size) { setTabWidth(size); }
    bool UseSoftTabs() const { return !indentationsUseTabs(); }
    void SetUseSoftTabs(bool on) { setIndentationsUseTabs(!on); }
    int PrintMarginColumn() const { return edgeColumn(); }
    void SetPrintMarginColumn(int column) { setEdgeColumn(column); }
    bool ShowPrintMargin() const { return edgeMode() != EdgeNone; }
    void SetShowPrintMargin(bool on) { setEdgeMode(on ? EdgeLine : EdgeNone); }
    bool ShowInvisibles() const { return whitespaceVisibility() != WsInvisible; }
    void SetShowInvisibles(bool on);
    QString FontFamily() const { return font().family(); }
    void SetFontFamily(const QString& family);
    // In logical pixels.
    int FontSize() const { return font().pixelSize(); }
    void SetFontSize(int pixels);

    bool FileDropAllowed() const { return fileDropAllowed_; }
    void SetFileDropAllowed(bool on) { fileDropAllowed_ = on; }
    QString FileDropCaption;
    QString FileDropCaptionWorking;

    // Kept for the kit's other settings; they change nothing here.
    bool Autocomplete = true;
    bool AutoMatching = false;
    bool FadeFoldWidgets = false;
    bool ShowLoaderOnEvents = false;
    int Renderer = 1;

    // The margin a click of which sets or clears a breakpoint on its line.
    static constexpr int kBreakpointMargin = 1;
    bool HasBreakpoint(int line) const;

    // Sender first; lines are 0-based.
    struct EventsT {
        tw::Event<void(GraffitiSyntaxEditor*)> Opening;
        // The text changed, by the user or by the program.
        tw::Event<void(GraffitiSyntaxEditor*)> Change;
        tw::Event<void(GraffitiSyntaxEditor*)> SelChange;
        // A local file was dropped: its path and its name.
        tw::Event<void(GraffitiSyntaxEditor*, QString path, QString name)> FileDropped;
        tw::Event<void(GraffitiSyntaxEditor*)> FocusReceived;
        tw::Event<void(GraffitiSyntaxEditor*)> FocusLost;
        tw::Event<void(GraffitiSyntaxEditor*, int line)> BreakpointAdded;
        tw::Event<void(GraffitiSyntaxEditor*, int line)> BreakpointRemoved;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
    void EnableMenuItems() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void bindEditCommands();
    void toggleBreakpoint(int line);
    bool takesFilesOf(const QMimeData* data) const;

    int mode_ = 0;
    int theme_ = 0;
    bool fileDropAllowed_ = true;
};

} // namespace kits
