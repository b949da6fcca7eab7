// The text-file extension list: a remove button on each extension row and an
// add button on the last row.

#include "preferences/dlg_prefs.h"

#include "app/main.h"
#include "common/button_row_list.h"
#include "common/string_helpers.h"
#include "common/texts/localized_texts.h"

#include <QStringList>

// Builds a new helper on each call, so nothing kept in the helper alone lasts from one mouse event
// to the next; hover and press state belong to the dialog's own fields.
cButtonRowList Dlg_Prefs::TextFileList()
{
    return cButtonRowList(*LB_TextFiles(), {LastMouseOverRow, Status_MouseDown, Status_MouseDown_Row});
}

// With sorting off in both columns, a click on a heading cannot move the add row away from the
// end.
void Dlg_Prefs::LB_TextFiles_Opening(tw::ListBox* sender)
{
    sender->SetHeading(0, QStringLiteral(" "));
    sender->SetHeading(1, Multilingua::kExtension());
    sender->SetColumnType(1, tw::ListBox::ColumnType::EditableTextField);
    sender->SetColumnSortable(0, false);
    sender->SetColumnSortable(1, false);
}

void Dlg_Prefs::FileTypes_Load()
{
    fileTypesLoadFrom(App().Prefs_TextFile_Ext);
}

// Replaces the whole list. Sorting comes first because the loop index is also the row number, and
// the add row goes in after the entries so that it ends up last. For "txt,css" the rows are css,
// txt and then the add row.
void Dlg_Prefs::fileTypesLoadFrom(const QString& extensions)
{
    LB_TextFiles()->DeleteAllRows();
    // An empty setting holds no extension; empty elements between commas stay.
    QStringList elements = extensions.isEmpty() ? QStringList() : extensions.split(u',');
    Strings_SortIgnoringCase(elements);
    for (qsizetype i = 0; i < elements.size(); ++i)
        List_AddRow(i, elements[i]);
    TextFileList().AppendAddRow();
}

// Sorts again because rows may have been added or edited since loading. With no rows kept the
// result is an empty string, which fileTypesLoadFrom reads back as no extensions.
QString Dlg_Prefs::FileTypes_Serialize()
{
    QStringList kept = TextFileList().KeptRows();
    Strings_SortIgnoringCase(kept);
    return kept.join(u',');
}

void Dlg_Prefs::List_AddRow(qint64 row, const QString& text)
{
    TextFileList().InsertEntryRow(row, text, cButtonRowList::Scroll::Keep);
}

void Dlg_Prefs::List_RemoveRow(qint64 row)
{
    TextFileList().RemoveRow(row);
}

void Dlg_Prefs::Interface_UpdateListButton(qint64 row, qint64 x, qint64 y)
{
    TextFileList().UpdateButtons(row, x, y);
}

void Dlg_Prefs::Interface_ListButtonAction(qint64 row, qint64 x, qint64)
{
    switch (TextFileList().ReleaseAction(row, x)) {
    case cButtonRowList::Action::RemoveRow:
        List_RemoveRow(row);
        break;
    case cButtonRowList::Action::AddRow:
        // The new empty entry takes the clicked row's place, which pushes the add row down by one.
        List_AddRow(row, QString());
        break;
    case cButtonRowList::Action::None:
        break;
    }
}

void Dlg_Prefs::LB_TextFiles_MouseMove(tw::ListBox*, int x, int y)
{
    TextFileList().MouseMove(x, y);
}

void Dlg_Prefs::LB_TextFiles_MouseExit(tw::ListBox*)
{
    TextFileList().MouseExit();
}

bool Dlg_Prefs::LB_TextFiles_MouseDown(tw::ListBox*, int x, int y)
{
    return TextFileList().MouseDown(x, y);
}

void Dlg_Prefs::LB_TextFiles_MouseUp(tw::ListBox* sender, int x, int y)
{
    // Cleared before the update so that the buttons are refreshed as released. The action comes
    // last because adding or removing a row changes what the row number refers to.
    Status_MouseDown = false;
    const qint64 row = sender->RowFromXY(x, y);
    Interface_UpdateListButton(row, x, y);
    Interface_ListButtonAction(row, x, y);
}
