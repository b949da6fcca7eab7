// The inline pane on page 1 of PP_ViewEdit: a remote file shown in the main
// window, text in the syntax editor, a picture in the picture view. Its edits
// mark the window changed and stay in the pane.

#include "mainwindow/layout/dlg_main.h"

#include "app/file_types.h"
#include "app/main.h"
#include "common/file_extension.h"
#include "common/message_dialog.h"
#include "common/text_decoding.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "framework/core/guarded.h"
#include "framework/gui/graphics.h"
#include "kits/graffiti/graffiti_loader_overlay.h"
#include "kits/graffiti/text_editor_modes.h"
#include "kits/graffiti/text_editor_themes.h"

#include <QFile>
#include <QImageReader>

namespace {

enum class InlinePanePage : int { LocalFiles = 0, InlinePane = 1 };

// The copy's bytes, read once; none when it could not be read, with the reason.
std::optional<QByteArray> inlinePaneReadAll(const tw::FolderItem& file, QString& reason)
{
    QFile copy(file.NativePath());
    if (!copy.open(QIODevice::ReadOnly)) {
        reason = copy.errorString();
        return std::nullopt;
    }
    QByteArray bytes = copy.readAll();
    if (copy.error() != QFileDevice::NoError) {
        reason = copy.errorString();
        return std::nullopt;
    }
    return bytes;
}

// Stop alert: the copy of this file is not usable.
void inlinePaneReportUnreadable(const tw::FolderItem& file, const QString& reason, tw::WindowBase* window)
{
    Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(),
                                tw::Fill(kErrors::kError_FailedDownload(), file.Name()), reason,
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, window, true);
}

// The picture's size made to fit the area, never enlarged.
QSize inlinePaneFitted(const QSize& picture, const QSize& area)
{
    if (picture.width() <= area.width() && picture.height() <= area.height())
        return picture;
    return picture.scaled(area, Qt::KeepAspectRatio);
}

// The busy overlay of the picture view, made the first time it is asked for.
kits::GraffitiLoaderOverlay& inlinePanePictureLoader(tw::Canvas& view)
{
    auto* loader = view.findChild<kits::GraffitiLoaderOverlay*>(QString(), Qt::FindDirectChildrenOnly);
    return loader ? *loader : *new kits::GraffitiLoaderOverlay(&view);
}

void inlinePaneHideLoaders(const Dlg_Main& w)
{
    w.GSE_Edit()->LoaderHide();
    inlinePanePictureLoader(*w.CV_InlinePicture()).hide();
}

} // namespace

// The pane shows what it showed last under the busy overlay, text or picture.
void Dlg_Main::File_Edit_Inline_Init()
{
    PP_ViewEdit()->SetValue(int(InlinePanePage::InlinePane));
    GSE_Edit()->LoaderShow();
    if (ItemType == 1)
        inlinePanePictureLoader(*CV_InlinePicture()).Present(true, QString());
}

void Dlg_Main::File_Edit_Inline_DownloadEnded()
{
    inlinePaneHideLoaders(*this);
}

// A copy that cannot be read leaves the pane as it was, the alert says so.
void Dlg_Main::File_Edit_Inline_Open(const tw::FolderItem& file)
{
    kits::GraffitiSyntaxEditor& editor = *GSE_Edit();
    tw::Canvas& pictureView = *CV_InlinePicture();
    if (App().File_IsaPicture(file)) {
        QImageReader reader(file.NativePath());
        reader.setAutoTransform(true);
        QImage picture = reader.read();
        inlinePaneHideLoaders(*this);
        if (picture.isNull()) {
            inlinePaneReportUnreadable(file, reader.errorString(), this);
            return;
        }
        ItemFile = file;
        ItemType = 1;
        inlinePicture_ = std::move(picture);
        PP_ViewEdit()->SetValue(int(InlinePanePage::InlinePane));
        editor.setVisible(false);
        pictureView.setVisible(true);
        pictureView.update();
        return;
    }
    if (!App().File_IsaTextFile(file)) {
        inlinePaneHideLoaders(*this);
        return;
    }
    QString reason;
    const std::optional<QByteArray> bytes = inlinePaneReadAll(file, reason);
    if (!bytes) {
        inlinePaneHideLoaders(*this);
        inlinePaneReportUnreadable(file, reason, this);
        return;
    }
    DecodedText decoded = DecodeText(*bytes);
    ItemFile = file;
    ItemType = 0;
    ItemEncoding = decoded.encoding;
    inlinePicture_ = QImage();
    pictureView.setVisible(false);
    editor.setVisible(true);
    PP_ViewEdit()->SetValue(int(InlinePanePage::InlinePane));
    // The mode before the text: the text is then styled as it is shown, not all at once.
    Interface_SetTextEditorMode(ItemFile);
    editor.SetText(decoded.text);
    Interface_SetTextEditorTheme();
    Status_LastVersion = editor.Text();
    editor.DeselectAll();
    SetContentsChanged(false);
    inlinePaneHideLoaders(*this);
}

void Dlg_Main::Interface_SetTextEditorMode(const tw::FolderItem& file)
{
    const QString extension = Files_GetExtension(file.Name());
    if (const std::optional<int> mode = TextEditorModeForExtension(extension, TextEditorModeUser::InlinePane))
        GSE_Edit()->SetMode(*mode);
}

void Dlg_Main::Interface_SetTextEditorTheme()
{
    tw::Guarded(u"[Dlg_Main] Interface_SetTextEditorTheme (method)", [this] {
        if (const std::optional<int> theme = TextEditorThemeForName(App().Prefs_TextEditorTheme))
            GSE_Edit()->SetTheme(*theme);
    });
}

void Dlg_Main::GSE_Edit_Change(kits::GraffitiSyntaxEditor*)
{
    SetContentsChanged(true);
}

void Dlg_Main::GSE_Edit_BreakpointAdded(kits::GraffitiSyntaxEditor*, qint64)
{
}

void Dlg_Main::GSE_Edit_BreakpointRemoved(kits::GraffitiSyntaxEditor*, qint64)
{
}

void Dlg_Main::GSE_Edit_SelChange(kits::GraffitiSyntaxEditor*)
{
}

// The pane does not load dropped files.
void Dlg_Main::GSE_Edit_FileDropped(kits::GraffitiSyntaxEditor*, const QString&, const QString&)
{
}

void Dlg_Main::GSE_Edit_Opening(kits::GraffitiSyntaxEditor* sender)
{
    // Nil only before start-up has made the program's file types.
    if (const std::shared_ptr<FileType> any = FileTypeSet_Any())
        sender->AcceptFileDrop(any->ToString());
}

void Dlg_Main::GSE_Edit_FocusReceived(kits::GraffitiSyntaxEditor*)
{
}

void Dlg_Main::GSE_Edit_FocusLost(kits::GraffitiSyntaxEditor*)
{
}

void Dlg_Main::CV_BackGroundEnd1_Paint(tw::Canvas*, tw::Graphics& g)
{
    Interface_DrawBackground(g);
}

bool Dlg_Main::Canvas1_MouseDown(tw::Canvas*, qint64, qint64)
{
    return true;
}

// Wherever the release is: the press on the close box decided.
void Dlg_Main::Canvas1_MouseUp(tw::Canvas*, qint64, qint64)
{
    PP_ViewEdit()->SetValue(int(InlinePanePage::LocalFiles));
}

// The picture whole, centred, scaled down when the view is smaller.
void Dlg_Main::CV_InlinePicture_Paint(tw::Canvas*, tw::Graphics& g)
{
    if (inlinePicture_.isNull())
        return;
    const QSize area(g.Width(), g.Height());
    const QSize size = inlinePaneFitted(inlinePicture_.size(), area);
    const QImage shown = size == inlinePicture_.size()
                             ? inlinePicture_
                             : inlinePicture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    g.DrawPicture(tw::Picture(QPixmap::fromImage(shown)), (area.width() - size.width()) / 2,
                  (area.height() - size.height()) / 2);
}
