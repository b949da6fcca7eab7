// The editor window's frame and controls, and what its control events do.

#include "editor/dlg_edit.h"

#include "app/file_types.h"
#include "common/texts/localized_texts.h"
#include "editor/menu_edit.h"
#include "framework/gui/anchor_layout.h"
#include "kits/graffiti/text_editor_themes.h"

#include <QPalette>

namespace {

using tw::LockBottom;
using tw::LockLeft;
using tw::LockRight;
using tw::LockTop;

constexpr unsigned kDesignAllEdges = LockLeft | LockTop | LockRight | LockBottom;
constexpr int kDesignWidth = 600;
constexpr int kDesignHeight = 400;
constexpr int kDesignLargest = 32000;
constexpr int kDesignFontSize = 12;
// Each view overlaps the window's left, top and right edges by a pixel.
constexpr QRect kDesignViewRect(-1, -1, 602, 386);
const QColor kDesignFieldBackground(0xFF, 0xFB, 0xE9);
const QColor kDesignFieldText(Qt::black);

} // namespace

Dlg_Edit::Dlg_Edit(MainWindowApi* parent, const QString& name, const QString& path, const tw::FolderItem& file,
                   qint64 windowID)
{
    Super_Constructor();
    Opening = true;
    ParentWindow = parent;
    ItemName = name;
    ItemPath = path;
    ItemFile = file;
    WindowID = windowID;
    // The window is whole now: a failed load is told by whoever opens it,
    // and the window can be destroyed like any other.
    try {
        LoadContents();
    } catch (const tw::IOException& e) {
        LoadFailure = e.Message;
    }
}

Dlg_Edit::~Dlg_Edit()
{
    // The views report their focus leaving and their text going to members
    // of this class: that happens now, while the window is whole, and
    // nothing after.
    hide();
    if (const tw::Ref<kits::GraffitiSyntaxEditor> editor = GSE_Edit())
        editor->Events = {};
    if (const tw::Ref<UndoableEditField> field = ED_Text()) {
        field->Events = {};
        field->FieldEvents = {};
    }
}

void Dlg_Edit::Layout()
{
    SetMenuBar(Menu_Edit_SharedInstance());
    SetResizable(true);
    SetWidth(kDesignWidth);
    SetHeight(kDesignHeight);
    SetMinimumContentSize(kDesignWidth, kDesignHeight);
    SetMaximumContentSize(kDesignLargest, kDesignLargest);
    SetTitle(QStringLiteral("Untitled"));
    SetHasCloseBox(true);
    SetHasMinimizeBox(true);
    SetHasMaximizeBox(true);
    SetFullScreen(false);
}

void Dlg_Edit::CreateControls()
{
    {
        auto* c = new tw::PagePanel(3);
        RegisterControl(QStringLiteral("PP_ViewEdit"), c);
        tw::Place(c, {-9, 0, 618, 416}, kDesignAllEdges);
        SetTabIndex(c, 1);
        c->SetValue(int(EditorPage::PlainText));
    }
    createTextField();
    {
        auto* c = new tw::Canvas;
        RegisterControl(QStringLiteral("Canvas1"), c, &*PP_ViewEdit(), int(EditorPage::Picture));
        tw::Place(c, kDesignViewRect, kDesignAllEdges);
        SetTabIndex(c, 0);
        c->SetTransparent(true);
        c->SetAcceptFocus(false);
    }
    createSyntaxEditor();
}

void Dlg_Edit::createTextField()
{
    auto* c = new UndoableEditField;
    RegisterControl(QStringLiteral("ED_Text"), c, &*PP_ViewEdit(), int(EditorPage::PlainText));
    tw::Place(c, kDesignViewRect, kDesignAllEdges);
    SetTabIndex(c, 0);
    c->SetBackgroundColor(kDesignFieldBackground);
    c->SetFontName(Internal::kDefaultProportionalFont());
    c->SetTextColor(kDesignFieldText);
    c->SetAllowStyledText(false);
    c->SetMultiLine(true);
    c->setReadOnly(false);
    c->SetFontSize(kDesignFontSize);
    c->SetBold(false);
    c->SetItalic(false);
    c->SetUnderline(false);
    c->SetHasBorder(true);
    c->SetHasVerticalScrollbar(true);
    c->SetHasHorizontalScrollbar(false);
    // The selection is hidden while the field has no focus: no other control
    // of its page takes the focus, so that is while the window is inactive.
    QPalette palette = c->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, kDesignFieldBackground);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, kDesignFieldText);
    c->setPalette(palette);
    c->SetAllowTabs(false);
    c->SetText(QString());
    c->FieldEvents.KeyDown.Bind(this, &Dlg_Edit::ED_Text_KeyDown);
    c->Events.SelectionChanged.Bind(this, &Dlg_Edit::ED_Text_SelectionChanged);
    c->FieldEvents.Modified.Bind(this, &Dlg_Edit::ED_Text_Modified);
    c->Events.Opening.Bind(this, &Dlg_Edit::ED_Text_Opening);
    c->FieldEvents.TextChange.Bind(this, &Dlg_Edit::ED_Text_TextChange);
}

void Dlg_Edit::createSyntaxEditor()
{
    auto* c = new kits::GraffitiSyntaxEditor;
    RegisterControl(QStringLiteral("GSE_Edit"), c, &*PP_ViewEdit(), int(EditorPage::SyntaxEditor));
    tw::Place(c, kDesignViewRect, kDesignAllEdges);
    SetTabIndex(c, 0);
    c->SetMode(49);
    c->SetTheme(kTextEditorDesignTheme);
    c->SetFontFamily(QStringLiteral("Monospace"));
    c->SetFontSize(kDesignFontSize);
    c->SetTabSize(4);
    c->SetUseSoftTabs(false);
    c->SetWordWrap(true);
    c->SetAutocomplete(true);
    c->AutoMatching = false;
    c->SetDisplayIndentGuides(true);
    c->SetShowFoldWidgets(true);
    c->FadeFoldWidgets = false;
    c->SetShowInvisibles(false);
    c->SetShowPrintMargin(false);
    c->SetPrintMarginColumn(80);
    c->SetFileDropAllowed(true);
    c->FileDropCaption = QStringLiteral("Drop file to load");
    c->FileDropCaptionWorking = QStringLiteral("Loading file...");
    c->ShowLoaderOnEvents = false;
    c->IsDirty = false;
    c->Renderer = 1;
    c->SetText(QString());
    c->Events.Change.Bind(this, &Dlg_Edit::GSE_Edit_Change);
    c->Events.BreakpointAdded.Bind(this, &Dlg_Edit::GSE_Edit_BreakpointAdded);
    c->Events.BreakpointRemoved.Bind(this, &Dlg_Edit::GSE_Edit_BreakpointRemoved);
    c->Events.SelChange.Bind(this, &Dlg_Edit::GSE_Edit_SelChange);
    c->Events.FileDropped.Bind(this, &Dlg_Edit::GSE_Edit_FileDropped);
    c->Events.Opening.Bind(this, &Dlg_Edit::GSE_Edit_Opening);
    c->Events.FocusReceived.Bind(this, &Dlg_Edit::GSE_Edit_FocusReceived);
    c->Events.FocusLost.Bind(this, &Dlg_Edit::GSE_Edit_FocusLost);
}

// A tab goes in unrecorded, in place of the selection; the key still counts
// as not handled, so the field goes on with it (and records nothing, as it
// takes no tabs).
bool Dlg_Edit::ED_Text_KeyDown(UndoableEditField* field, const QString& key)
{
    if (key == u"\t")
        field->SetSelectedText(QStringLiteral("\t"));
    return false;
}

// Only what differs is set: each setter lays the whole text out again.
void Dlg_Edit::ED_Text_SelectionChanged(tw::StyledTextArea* field)
{
    if (field->FontSize() != kDesignFontSize)
        field->SetFontSize(kDesignFontSize);
    const QString font = Internal::kDefaultProportionalFont();
    if (field->FontName() != font)
        field->SetFontName(font);
    if (field->TextColor() != kDesignFieldText)
        field->SetTextColor(kDesignFieldText);
}

// No undo history is kept.
void Dlg_Edit::ED_Text_Modified(UndoableEditField*, const UndoableActionPtr&)
{
}

void Dlg_Edit::ED_Text_Opening(tw::StyledTextArea*)
{
}

void Dlg_Edit::ED_Text_TextChange(UndoableEditField*)
{
    markChanged();
}

void Dlg_Edit::GSE_Edit_Change(kits::GraffitiSyntaxEditor*)
{
    markChanged();
}

void Dlg_Edit::markChanged()
{
    ++changes_;
    SetContentsChanged(true);
}

void Dlg_Edit::GSE_Edit_BreakpointAdded(kits::GraffitiSyntaxEditor*, int)
{
}

void Dlg_Edit::GSE_Edit_BreakpointRemoved(kits::GraffitiSyntaxEditor*, int)
{
}

void Dlg_Edit::GSE_Edit_SelChange(kits::GraffitiSyntaxEditor*)
{
}

// The dropped file's text goes in at the caret; the window's own file stays
// the one a save writes.
void Dlg_Edit::GSE_Edit_FileDropped(kits::GraffitiSyntaxEditor* editor, const QString&, const QString& contents)
{
    editor->LoaderShow();
    editor->InsertText(contents);
    editor->LoaderHide();
}

void Dlg_Edit::GSE_Edit_Opening(kits::GraffitiSyntaxEditor* editor)
{
    editor->SetFileDropAllowed(true);
    // Nil only before start-up has made the program's file types.
    if (const std::shared_ptr<FileType> any = FileTypeSet_Any())
        editor->AcceptFileDrop(any->ToString());
    editor->FileDropCaption = Multilingua::kDropYourHTMLFileHere();
    editor->FileDropCaptionWorking = GenericStatus::kStatus_LoadingFileUndefined();
}

void Dlg_Edit::GSE_Edit_FocusReceived(kits::GraffitiSyntaxEditor*)
{
}

void Dlg_Edit::GSE_Edit_FocusLost(kits::GraffitiSyntaxEditor*)
{
}
