#pragma once

#include "app/main_window_api.h"
#include "app/menu_item_kinds.h"
#include "app/window_menu_member.h"
#include "common/editor_window_api.h"
#include "common/text_decoding.h"
#include "editor/editor_menu_rules.h"
#include "editor/textfield/c_find_settings.h"
#include "editor/textfield/find_target.h"
#include "editor/textfield/undoable_edit_field.h"
#include "framework/core/folder_item.h"
#include "framework/core/ref.h"
#include "framework/gui/canvas.h"
#include "framework/gui/page_panel.h"
#include "framework/gui/window_base.h"
#include "kits/graffiti/graffiti_syntax_editor.h"

#include <QPointer>
#include <QString>
#include <QStringConverter>

#include <optional>

class Dlg_FindReplace;
class EditorOwner;

// A new editor window as the window registry makes it: constructed and
// loaded, not shown. A copy that cannot be read, or a picture that does not
// decode, leaves no window: the user is told and the result is nullptr.
tw::WindowBase* Dlg_Edit_New(MainWindowApi* parent, const QString& name, const QString& path,
                             const tw::FolderItem& file, qint64 windowID);

// The window that shows one remote file its main window has downloaded into a
// local copy: a text in the syntax editor (or the plain field), a picture as a
// picture. Saving writes the copy in the file's own encoding and uploads it
// into its remote folder, only through a connection for the account the file
// came from. It belongs to the main window that opened it for its whole life.
class Dlg_Edit final : public tw::WindowBase, public WindowMenuMember, public EditorWindowApi, public FindTarget {
    Q_OBJECT
public:
    // windowID: the window's index in its owner's list of editor windows.
    Dlg_Edit(MainWindowApi* parent, const QString& name, const QString& path, const tw::FolderItem& file,
             qint64 windowID);
    ~Dlg_Edit() override;

    WindowKind MenuWindowKind() const override { return WindowKind::Editor; }

    // The controls, each as its class.
#define X(name, type) \
    tw::Ref<type> name() const { return Control<type>(u"" #name); }
#include "editor/dlg_edit_controls.inc"
#undef X

    // The items of the shared editor bar, each as its kind.
#define X(name, type) type& name() const;
#include "editor/dlg_edit_menu_items.inc"
#undef X

    // The window's state.
    QString ItemName;
    QString ItemPath;
    tw::FolderItem ItemFile;
    QPointer<MainWindowApi> ParentWindow;
    QStringConverter::Encoding ItemEncoding = QStringConverter::Utf8;
    // 0 text, 1 picture; 0 until loading has decided.
    qint64 ItemType = 0;
    qint64 WindowID = 0;
    FindSettingsPtr FindSettings;
    bool Opening = true;
    // Why loading stopped: the copy could not be read or the picture decoded.
    std::optional<QString> LoadFailure;

    // The owner as an editor's owner; nullptr when it is gone.
    EditorOwner* Owner() const;
    // The file's text is shown (Save, Save As, Print and the close prompt).
    bool ShowsText() const;
    // What the menu rules read now.
    EditorMenuState MenuState() const;

    // Control events.
    bool ED_Text_KeyDown(UndoableEditField* field, const QString& key);
    void ED_Text_SelectionChanged(tw::StyledTextArea* field);
    void ED_Text_Modified(UndoableEditField* field, const UndoableActionPtr& action);
    void ED_Text_Opening(tw::StyledTextArea* field);
    void ED_Text_TextChange(UndoableEditField* field);
    void GSE_Edit_Change(kits::GraffitiSyntaxEditor* editor);
    void GSE_Edit_BreakpointAdded(kits::GraffitiSyntaxEditor* editor, int line);
    void GSE_Edit_BreakpointRemoved(kits::GraffitiSyntaxEditor* editor, int line);
    void GSE_Edit_SelChange(kits::GraffitiSyntaxEditor* editor);
    void GSE_Edit_FileDropped(kits::GraffitiSyntaxEditor* editor, const QString& name, const QString& contents);
    void GSE_Edit_Opening(kits::GraffitiSyntaxEditor* editor);
    void GSE_Edit_FocusReceived(kits::GraffitiSyntaxEditor* editor);
    void GSE_Edit_FocusLost(kits::GraffitiSyntaxEditor* editor);

    // Window events.
    bool Event_CancelClosing(bool appQuitting) override;
    void Event_Closing() override;
    void Event_Opening() override;
    void Event_MenuBarSelected() override;
    void Event_Activated() override;
    void Event_Deactivated() override;

    // The editor geometry kept in the preferences, shared by every editor.
    void Interface_RestoreState();
    void Interface_SaveState();

    // Titles the window and shows the file: a picture on page 1, a text on
    // page 2 (syntax editor) or page 0; run once by the constructor. A copy
    // that cannot be read or a picture that does not decode throws
    // tw::IOException.
    void LoadContents();
    void Interface_SetTextEditorMode(const tw::FolderItem& file);
    void Interface_SetTextEditorTheme();
    // Hands the owner's open find window over to this window's plain field.
    void Interface_SetFindDlgSettings();
    // Centres the window over this one and shows it, modally or not.
    void ShowDialog(tw::WindowBase& dialog, bool modal);
    // Prints the text with a header on every page: the plain field's styled
    // text, or the syntax editor's text when that holds the document. The
    // page setup is asked for once, when none is stored.
    void Print(tw::StyledTextArea& area);
    // The search of the find window and of Find Next and Find Previous, in
    // the request's field (see Editor_DocumentFind).
    void Document_Find(cFindSettings& settings, bool backward) override;

    // Writes the text into the copy (under newName when one is given) and
    // uploads it; true when the upload has started. The changed mark stays
    // until the upload has ended well. Every refusal tells the user why.
    bool SaveText(const QString& newName);

    // Menu commands.
    bool FileClose_Action();
    bool FileSave_Action();
    bool EditSelectAllMenu_Action();
    bool EditSelectNoneMenu_Action();
    bool FilePrint_Action();
    bool EditFindAsMenu_Action();
    bool EditFindNextMenu_Action();
    bool EditFindPreviousMenu_Action();
    bool EditUseSelectionForFindMenu_Action();
    bool FileSaveAs_Action();
    bool EditClear_Action();
    bool EditCopy_Action();
    bool EditCut_Action();
    bool EditPaste_Action();

    // What the owner tells its editors.
    bool ShowsRemoteFile(const QString& path, const QString& name) const override;
    void SetSourceAccount(const EditorSourceAccount& account) override;
    void SaveEnded(const tw::FolderItem& file, bool success) override;

    // The account the file came from, once the owner has named it.
    const std::optional<EditorSourceAccount>& SourceAccount() const { return sourceAccount_; }
    // What loading found: the kind, a byte-order mark, the first line end.
    EditorContent Loaded() const { return loaded_; }
    bool ByteOrderMark() const { return byteOrderMark_; }
    QString LineEnd() const { return lineEnd_; }
    // Whether the encoding the text was read in is sure or a guess.
    TextReading Reading() const { return reading_; }
    // An upload a save started has not ended yet.
    bool SavePending() const { return pendingSave_.has_value(); }

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    // The upload a save started: its file, and the count of changes then.
    struct PendingSave {
        tw::FolderItem file;
        qint64 changes = 0;
    };

    // The main window's find window shown for this window's field: a new one
    // with a new request when it is not open, else the open one, aimed here.
    Dlg_FindReplace& findWindowForThis();
    // Find Next (backward false) and Find Previous.
    bool findAgain(bool backward);
    void createTextField();
    void createSyntaxEditor();
    void loadPicture();
    void loadText();
    void markChanged();
    void checkWindowMenuEntry(bool checked) const;
    // The owner is there and connected for the file's account; else the user
    // is told and the answer is false.
    bool ownerTakesSave();
    // The text as the file holds it, in the encoding the save writes; nothing
    // when the user cancelled. An unedited text is the bytes it was read from.
    std::optional<QByteArray> bytesToSave();
    // The user agrees to what saving the edited text changes beside the edit:
    // a guessed encoding, the plain field's one line end. Each is asked once.
    bool agreesToSaveEdits();
    // A caution with the action button and Cancel: true for the action, with
    // the window still there.
    bool askBeforeSaving(const QString& message, const QString& explanation, const QString& action);
    // Where Save As writes: the file beside the copy; nothing when the name
    // cannot be used, with the user told.
    std::optional<tw::FolderItem> saveAsTarget(const QString& newName);
    void showCaution(const QString& message, const QString& explanation);
    void showStop(const QString& message, const QString& explanation);

    EditorContent loaded_ = EditorContent::None;
    bool byteOrderMark_ = false;
    QString lineEnd_ = QStringLiteral("\n");
    // The bytes loading read, and the text it gave the view from them.
    QByteArray loadedBytes_;
    QString loadedText_;
    TextReading reading_ = TextReading::Sure;
    bool mixedLineEnds_ = false;
    bool guessAgreed_ = false;
    bool lineEndsAgreed_ = false;
    std::optional<EditorSourceAccount> sourceAccount_;
    // Raised by every change of either text view.
    qint64 changes_ = 0;
    std::optional<PendingSave> pendingSave_;
    // Save in the close prompt: the window closes when its upload succeeds.
    bool closeAfterSave_ = false;
};
