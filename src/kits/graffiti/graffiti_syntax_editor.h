#pragma once

#include "framework/core/event.h"
#include "framework/gui/control.h"
#include "framework/gui/menu_handlers.h"
#include "framework/gui/text_selection.h"

#include <Qsci/qsciscintilla.h>

#include <QList>
#include <QUrl>

#include <memory>

class QsciLexer;

namespace kits {

class GraffitiFindBar;
class GraffitiLoaderOverlay;
struct GraffitiPalette;

// The syntax-highlighting text editor control on QScintilla. The text is
// data: it is kept as it comes, line ends and all, and the line end typed is
// the one the text brought. Mode and Theme are the kit's numbers (see
// graffiti_modes.h): a mode picks a lexer, a theme one of the kit's palettes,
// and each number stays as set, known or not. While it has the focus its Edit
// commands go to the text: Undo, Redo, Cut, Copy and Paste act, Clear is
// answered as not handled. Select All and Select None treat it as a text
// area. While a field of its find bar has the focus, all of them are left to
// that field. The first local file of a drop, while FileDropAllowed and once it
// accepts file drops, is read and reported through FileDropped instead of
// being inserted; the other files of that drop are left alone.
class GraffitiSyntaxEditor : public QsciScintilla,
                             public tw::ControlBase,
                             public tw::MenuTarget,
                             public tw::TextSelection {
    Q_OBJECT
public:
    GraffitiSyntaxEditor();
    ~GraffitiSyntaxEditor() override;

    // Exactly the text last set, with the user's changes.
    QString Text() const;
    void SetText(const QString& text);
    // Puts the text in place of the selection, at the caret when nothing is
    // selected, as one change the user can undo; the caret ends after it.
    void InsertText(const QString& text);
    // Runs a change of much of the text, or of its lexer, with word wrap
    // held off: wrapped while it happens, Scintilla lays out every line of
    // the text at once for it. Switched on again afterwards, wrapping
    // follows what is shown.
    template <class Change>
    void ChangeUnwrapped(Change&& change)
    {
        const WrapMode wrap = wrapMode();
        setWrapMode(WrapNone);
        change();
        setWrapMode(wrap);
    }

    int Mode() const { return mode_; }
    void SetMode(int mode);
    int Theme() const { return theme_; }
    void SetTheme(int theme);

    // The busy overlay over the text, while the owner gets a file for it.
    void LoaderShow();
    void LoaderHide();
    bool LoaderVisible() const { return loaderShown_; }
    // The overlay that shows the busy state and the drop captions.
    const GraffitiLoaderOverlay& Overlay() const { return *overlay_; }

    // Opens the editor's own find bar over its text (see GraffitiFindBar).
    void ShowFind();
    // Opens it to find the selected text.
    void UseSelectionForFind();
    GraffitiFindBar& FindBar() const { return *findBar_; }

    // Leaves the caret where it is and nothing selected.
    void DeselectAll();
    void SelectAllText() override;
    void SelectNoText() override;
    // Files of the named type may be dropped; the control knows the type of
    // any file, "special/any".
    void AcceptFileDrop(const QString& fileType);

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
    // In logical pixels, for every style of every mode; a size below 1 is
    // not taken.
    int FontSize() const { return fontPixels_; }
    void SetFontSize(int pixels);

    bool FileDropAllowed() const { return fileDropAllowed_; }
    void SetFileDropAllowed(bool on) { fileDropAllowed_ = on; }
    QString FileDropCaption;
    QString FileDropCaptionWorking;

    // Typing the first letters of a word the text holds offers the text's
    // words that begin so; Return or Tab takes the one chosen.
    bool Autocomplete() const { return autoCompletionSource() != AcsNone; }
    void SetAutocomplete(bool on);

    // Kept for the kit's other settings; they change nothing here.
    bool AutoMatching = false;
    bool FadeFoldWidgets = false;
    bool ShowLoaderOnEvents = false;
    int Renderer = 1;
    bool IsDirty = false;

    // The margin a click of which sets or clears a breakpoint on its line.
    static constexpr int kBreakpointMargin = 1;
    bool HasBreakpoint(int line) const;

    // Sender first; lines are 0-based.
    struct EventsT {
        tw::Event<void(GraffitiSyntaxEditor*)> Opening;
        // The text changed, by the user or by the program.
        tw::Event<void(GraffitiSyntaxEditor*)> Change;
        tw::Event<void(GraffitiSyntaxEditor*)> SelChange;
        // A local file was dropped: its name and its contents as text.
        tw::Event<void(GraffitiSyntaxEditor*, QString name, QString contents)> FileDropped;
        tw::Event<void(GraffitiSyntaxEditor*)> FocusReceived;
        tw::Event<void(GraffitiSyntaxEditor*)> FocusLost;
        tw::Event<void(GraffitiSyntaxEditor*, int line)> BreakpointAdded;
        tw::Event<void(GraffitiSyntaxEditor*, int line)> BreakpointRemoved;
    } Events;

    void RaiseOpening() override { Events.Opening(this); }
    void EnableMenuItems() override;

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void bindEditCommands();
    void toggleBreakpoint(int line);
    bool takesFilesOf(const QMimeData* data) const;
    void takeFirstDroppedFile(const QList<QUrl>& urls);
    void applyFont(const QFont& font);
    void applyTheme();
    void restoreOverlay();

    int mode_ = 0;
    int theme_ = 0;
    bool fileDropAllowed_ = true;
    bool acceptsAnyFile_ = false;
    int fontPixels_ = 0;
    bool loaderShown_ = false;
    std::unique_ptr<QsciLexer> lexer_;
    // The colours shown: those of the last known theme set.
    const GraffitiPalette* palette_ = nullptr;
    GraffitiLoaderOverlay* overlay_ = nullptr;
    GraffitiFindBar* findBar_ = nullptr;
};

} // namespace kits
