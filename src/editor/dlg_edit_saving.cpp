// Saving: the text written into the local copy as the file holds it, then
// uploaded into its remote folder through a connection for the account it
// came from. The changed mark goes only when that upload has ended well.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "dialogs/dlg_save_as.h"
#include "editor/editor_owner.h"
#include "editor/editor_text_bytes.h"

#include <QApplication>

namespace {

// Carries an edited text back to its remote folder. SaveText checks the owner, has bytesToSave
// turn the shown text into bytes, writes them to the local file and hands that file to the owner
// for upload. The upload ends later, in SaveEnded, which matches it against pendingSave_ and
// settles the changed mark and a waiting close. Questions on the way are modal, so the window and
// its owner are checked again after them. Methods that refuse a save show the reason themselves,
// and their callers just stop.
enum class CautionAnswer : int { Cancel = 0, Action = 1 };

QString savingEncodingName(QStringConverter::Encoding encoding)
{
    return QString::fromLatin1(QStringConverter::nameForEncoding(encoding));
}

// A folder path as the list and the editors name it: without a closing slash,
// the root aside.
QString savingFolderKey(const QString& path)
{
    // "/web/" becomes "/web", while "//" and an empty path both become "/". The size test keeps
    // the root from being chopped to nothing.
    QString key = path;
    while (key.size() > 1 && key.endsWith(u'/'))
        key.chop(1);
    return key.isEmpty() ? QStringLiteral("/") : key;
}

// Another open editor window shows the local file at path.
bool savingOtherEditorShows(const Dlg_Edit& self, const QString& path)
{
    // Closed windows are passed over, as Qt may still list one that has not been deleted yet.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const auto* editor = qobject_cast<const Dlg_Edit*>(top);
        if (editor && editor != &self && !editor->IsClosed() && editor->ItemFile.NativePath() == path)
            return true;
    }
    return false;
}

} // namespace

bool Dlg_Edit::ShowsText() const
{
    return Editor_ShowsText(PP_ViewEdit()->Value(), App().Prefs_UseHTMLSyntaxEditor == 1, loaded_);
}

void Dlg_Edit::showCaution(const QString& message, const QString& explanation)
{
    Interface_ShowMessageDialog(AlertIcon::Caution, GenericStrings::kCaution(), message, explanation,
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, false);
}

void Dlg_Edit::showStop(const QString& message, const QString& explanation)
{
    Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(), message, explanation,
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, this, true);
}

// Shows its own message when it answers false. It is asked before the work starts and again after
// questions, since the answer can change while a dialog is open.
bool Dlg_Edit::ownerTakesSave()
{
    const EditorOwner* owner = Owner();
    if (!owner) {
        showStop(kAlerts::kAlert_SaveOwnerClosed(), kAlerts::kAlert_SaveOwnerClosed_comment());
        return false;
    }
    // A window that was given no account is checked with a default one.
    const EditorSourceAccount account = sourceAccount_.value_or(EditorSourceAccount());
    if (!owner->Editor_ConnectedTo(account)) {
        showCaution(tw::Fill(kAlerts::kAlert_SaveOtherServer(), account.Shown()),
                    tw::Fill(kAlerts::kAlert_SaveOtherServer_comment(), account.Shown()));
        return false;
    }
    return true;
}

bool Dlg_Edit::askBeforeSaving(const QString& message, const QString& explanation, const QString& action)
{
    const QPointer<Dlg_Edit> self(this);
    const int answer = Interface_ShowMessageDialog(AlertIcon::Caution, GenericStrings::kCaution(), message,
                                                   explanation, action, kStandardButtons::kCancelBtn(), QString(),
                                                   true, false, this, false);
    // The window may be destroyed while the dialog runs. A false answer then makes the callers
    // return before they touch a member.
    return self && CautionAnswer(answer) == CautionAnswer::Action;
}

// Each agreement is remembered for the window, so a later save does not ask again; a cancelled
// question is not remembered and comes back.
bool Dlg_Edit::agreesToSaveEdits()
{
    bool asked = false;
    if (reading_ == TextReading::Guessed && !guessAgreed_) {
        const QString encoding = savingEncodingName(ItemEncoding);
        if (!askBeforeSaving(tw::Fill(kAlerts::kAlert_SaveGuessedEncoding(), ItemFile.Name(), encoding),
                             tw::Fill(kAlerts::kAlert_SaveGuessedEncoding_comment(), encoding),
                             kStandardButtons::kSaveBtn()))
            return false;
        guessAgreed_ = asked = true;
    }
    // Only the plain field needs this question: its text is rewritten with the single line end in
    // lineEnd_, while the syntax editor's text is encoded as it stands.
    if (App().Prefs_UseHTMLSyntaxEditor != 1 && mixedLineEnds_ && !lineEndsAgreed_) {
        if (!askBeforeSaving(tw::Fill(kAlerts::kAlert_SaveMixedLineEnds(), ItemFile.Name()),
                             tw::Fill(kAlerts::kAlert_SaveMixedLineEnds_comment(), Editor_LineEndName(lineEnd_)),
                             kStandardButtons::kSaveBtn()))
            return false;
        lineEndsAgreed_ = asked = true;
    }
    // A question is modal: the owner may have gone or connected elsewhere.
    return !asked || ownerTakesSave();
}

std::optional<QByteArray> Dlg_Edit::bytesToSave()
{
    const bool syntaxEditor = App().Prefs_UseHTMLSyntaxEditor == 1;
    const QString shown = syntaxEditor ? GSE_Edit()->Text() : ED_Text()->Text();
    // An unedited text is not encoded again, so mixed line ends and bytes the decoding could not
    // represent survive, and no question is asked.
    if (shown == loadedText_)
        return loadedBytes_;
    const QString text = syntaxEditor ? shown : Editor_WithLineEnds(shown, lineEnd_);
    // Encoded before the questions, so a guessed text that cannot be saved is refused without
    // asking for an agreement first.
    EditorEncodedText encoded = Editor_EncodeText(text, ItemEncoding, byteOrderMark_);
    // A guessed reading gives its bytes back only in the encoding it was read
    // in: UTF-8 would rewrite the mark and every byte the user left alone.
    if (!encoded.complete && reading_ == TextReading::Guessed) {
        showStop(tw::Fill(kAlerts::kAlert_SaveGuessedUnencodable(), ItemFile.Name(), savingEncodingName(ItemEncoding)),
                 kAlerts::kAlert_SaveGuessedUnencodable_comment());
        return std::nullopt;
    }
    if (!agreesToSaveEdits())
        return std::nullopt;
    if (encoded.complete)
        return encoded.bytes;
    if (!askBeforeSaving(tw::Fill(kAlerts::kAlert_SaveEncoding(), savingEncodingName(ItemEncoding)),
                         kAlerts::kAlert_SaveEncoding_comment(), kAlerts::kAlert_SaveAsUtf8Btn())
        || !ownerTakesSave())
        return std::nullopt;
    // Changed only after the user agreed and the owner was checked again. SaveText puts the old
    // encoding back if the file cannot be written.
    ItemEncoding = QStringConverter::Utf8;
    return Editor_EncodeText(text, ItemEncoding, byteOrderMark_).bytes;
}

std::optional<tw::FolderItem> Dlg_Edit::saveAsTarget(const QString& newName)
{
    // The new file goes into the same local folder as the present one. An unusable name gives a
    // null item, refused below like a failed lookup.
    const tw::FolderItem target = Editor_UsableName(newName) ? ItemFile.Parent().Child(newName) : tw::FolderItem();
    if (!target) {
        showStop(tw::Fill(kAlerts::kAlert_SaveAsBadName(), newName), kAlerts::kAlert_SaveAsBadName_comment());
        return std::nullopt;
    }
    // Two windows on one local file would overwrite each other's text.
    if (savingOtherEditorShows(*this, target.NativePath())) {
        showStop(tw::Fill(kAlerts::kAlert_SaveAsNameInUse(), newName), kAlerts::kAlert_SaveAsNameInUse_comment());
        return std::nullopt;
    }
    return target;
}

bool Dlg_Edit::SaveText(const QString& newName)
{
    // A file loaded as neither kind shows no text: nothing to write.
    if (!ShowsText() || !ItemFile || !ownerTakesSave())
        return false;
    // A blank name means a plain save into the present file.
    const bool renaming = !newName.trimmed().isEmpty();
    tw::FolderItem target = ItemFile;
    if (renaming) {
        const std::optional<tw::FolderItem> beside = saveAsTarget(newName);
        if (!beside)
            return false;
        target = *beside;
    }
    // Remembered because bytesToSave may switch ItemEncoding to UTF-8 before anything is written.
    const QStringConverter::Encoding readIn = ItemEncoding;
    const std::optional<QByteArray> bytes = bytesToSave();
    if (!bytes)
        return false;
    if (const std::optional<QString> failure = Editor_WriteFile(target.NativePath(), *bytes)) {
        ItemEncoding = readIn;
        showStop(tw::Fill(kAlerts::kAlert_SaveNotWritten(), target.Name()), *failure);
        return false;
    }
    // Only a written file becomes the window's: the old one stays as it was.
    if (renaming) {
        ItemFile = target;
        SetTitle(ItemPath + u'/' + newName);
    }
    // Fetched afresh, as dialogs may have run since the first check. If the upload is refused, the
    // local file is already written and a new name already taken, but no save is pending and the
    // changed mark stays.
    EditorOwner* owner = Owner();
    const EditorSourceAccount account = sourceAccount_.value_or(EditorSourceAccount());
    if (!owner || !owner->Editor_Upload(account, ItemFile, ItemPath)) {
        showCaution(tw::Fill(kAlerts::kAlert_SaveOtherServer(), account.Shown()),
                    tw::Fill(kAlerts::kAlert_SaveOtherServer_comment(), account.Shown()));
        return false;
    }
    // The change count is stored with the file, so SaveEnded can tell whether the text was edited
    // during the upload.
    pendingSave_ = PendingSave{ItemFile, changes_};
    return true;
}

bool Dlg_Edit::FileSave_Action()
{
    SaveText(QString());
    // True even when SaveText refused, as the command has been dealt with and needs no passing on.
    return true;
}

bool Dlg_Edit::FileSaveAs_Action()
{
    Main& app = App();
    // Transfer_Str_Data carries the present name into the dialog and the chosen one out of it, so
    // it must be set before the dialog is shown.
    app.Transfer_Str_Data = ItemFile.Name();
    const QPointer<Dlg_Edit> self(this);
    ShowDialog(Dlg_SaveAs_Instance(), true);
    if (!self)
        return true;
    if (const std::optional<QString> name = Editor_SaveAsName(app.Transfer_Str_Data))
        SaveText(*name);
    return true;
}

bool Dlg_Edit::ShowsRemoteFile(const QString& path, const QString& name) const
{
    // The name is compared with ItemFile, which follows a Save As. "/web/" and "/web" count as the
    // same folder.
    return !IsClosed() && ItemFile && savingFolderKey(path) == savingFolderKey(ItemPath) && name == ItemFile.Name();
}

void Dlg_Edit::SetSourceAccount(const EditorSourceAccount& account)
{
    sourceAccount_ = account;
}

void Dlg_Edit::SaveEnded(const tw::FolderItem& file, bool success)
{
    // A null file matches whatever save is pending; a file with another path belongs to a
    // different upload and is ignored.
    if (!pendingSave_ || (file && file.NativePath() != pendingSave_->file.NativePath()))
        return;
    // Copied first, because the reset destroys the stored value that is still needed below.
    const PendingSave ended = *pendingSave_;
    pendingSave_.reset();
    // Cleared on success and failure alike, so a failed save cannot make a later one close the
    // window.
    const bool closing = std::exchange(closeAfterSave_, false);
    if (!success) {
        SetContentsChanged(true);
        // The owner was waiting to close with this window. The failed save calls that off, so the
        // text stays open.
        if (EditorOwner* owner = closing ? Owner() : nullptr)
            owner->Editor_SetOwnerClosing(false);
        return;
    }
    // Changes made while the upload ran are not on the server.
    if (changes_ == ended.changes)
        SetContentsChanged(false);
    // Comes last, so the changed mark is settled before the window closes.
    if (closing)
        Close();
}
