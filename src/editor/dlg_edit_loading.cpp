// Loading the downloaded copy: the title, the kind of file, and a picture or
// a text in the view that shows it.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "common/text_decoding.h"
#include "editor/editor_text_bytes.h"
#include "framework/core/exceptions.h"
#include "framework/gui/picture.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace {

// Fills a new editor window from its downloaded copy. LoadContents sets the title, then asks the
// application what kind of file it is, the picture test first, and hands over to loadPicture or
// loadText. Each of those turns PP_ViewEdit to its page, fills the view and records the kind in
// loaded_. A file of neither kind leaves loaded_ as it was. Failed reads leave as tw::IOException.
constexpr int kLoadingNarrowest = 600;
constexpr int kLoadingLowPicture = 150;
constexpr int kLoadingLowHeight = 156;
constexpr int kLoadingPictureExtra = 16;

// The error is checked again after readAll, which reports a failed read only through error();
// without it a cut-off copy would pass for the whole file.
QByteArray loadingBytesOf(const tw::FolderItem& file)
{
    QFile copy(file.NativePath());
    if (!copy.open(QIODevice::ReadOnly))
        throw tw::IOException(copy.errorString());
    QByteArray bytes = copy.readAll();
    if (copy.error() != QFileDevice::NoError)
        throw tw::IOException(copy.errorString());
    return bytes;
}

} // namespace

void Dlg_Edit::LoadContents()
{
    // A path of "/" gives "/a.txt" and "/web" gives "/web/a.txt", so the root gets no second
    // slash.
    SetTitle(ItemPath.endsWith(u'/') ? ItemPath + ItemName : ItemPath + u'/' + ItemName);
    if (!ItemFile)
        return;
    Main& app = App();
    if (app.File_IsaPicture(ItemFile))
        loadPicture();
    else if (app.File_IsaTextFile(ItemFile))
        loadText();
    Interface_SetFindDlgSettings();
}

void Dlg_Edit::loadPicture()
{
    ItemType = 1;
    QImageReader reader(ItemFile.NativePath());
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw tw::IOException(reader.errorString());
    const tw::Picture picture(QPixmap::fromImage(image));
    Canvas1()->SetBackdrop(picture);
    SetWidth(std::max(picture.Width(), kLoadingNarrowest));
    // A picture 200 by 100 gives a window of 600 by 156, one of 800 by 400 gives 800 by 416.
    SetHeight(picture.Height() > kLoadingLowPicture ? picture.Height() + kLoadingPictureExtra : kLoadingLowHeight);
    PP_ViewEdit()->SetValue(int(EditorPage::Picture));
    loaded_ = EditorContent::Picture;
    App().Interface_UpdateWindowMenu(*this, ItemName);
}

void Dlg_Edit::loadText()
{
    ItemType = 0;
    // Kept as read, so saving an unedited text writes back exactly these bytes.
    loadedBytes_ = loadingBytesOf(ItemFile);
    const DecodedText decoded = DecodeText(loadedBytes_);
    ItemEncoding = decoded.encoding;
    byteOrderMark_ = decoded.byteOrderMark;
    reading_ = decoded.reading;
    lineEnd_ = Editor_FirstLineEnd(decoded.text);
    mixedLineEnds_ = Editor_HoldsMixedLineEnds(decoded.text);
    Main& app = App();
    app.Interface_UpdateWindowMenu(*this, ItemName);
    if (app.Prefs_UseHTMLSyntaxEditor == 1) {
        PP_ViewEdit()->SetValue(int(EditorPage::SyntaxEditor));
        const tw::Ref<kits::GraffitiSyntaxEditor> editor = GSE_Edit();
        loadedText_ = decoded.text;
        // The lexer first: a text that comes to it is styled as far as it is
        // shown, one that is there for a new lexer is styled whole at once.
        Interface_SetTextEditorMode(ItemFile);
        editor->SetText(loadedText_);
        Interface_SetTextEditorTheme();
        editor->DeselectAll();
    } else {
        PP_ViewEdit()->SetValue(int(EditorPage::PlainText));
        // Normalized like the field's own text, because bytesToSave compares the two to tell
        // whether anything was edited.
        loadedText_ = tw::StyledTextArea::NormalizedLineEnds(decoded.text);
        ED_Text()->SetText(loadedText_);
    }
    loaded_ = EditorContent::Text;
    SetContentsChanged(false);
}
