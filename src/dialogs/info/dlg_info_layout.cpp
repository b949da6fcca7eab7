// The window fitted once to the texts it shows: label columns as wide as
// their widest caption, value controls beside them, long values on more
// lines, buttons as wide as their captions, the permission grid under its
// headings; then the panels are stacked.

#include "dialogs/info/dlg_info.h"

#include "common/dialog_layout.h"
#include "dialogs/info/dlg_info_design.h"
#include "dialogs/info/dlg_info_geometry.h"

#include <QWidget>

#include <algorithm>
#include <span>

namespace {

// Added to a label column's widest caption.
constexpr int kColumnExtra = 4;
// Between a label column and the controls right of it.
constexpr int kColumnGap = 5;
// The window's right margin.
constexpr int kRightMargin = 10;
// Added to an Apply button's caption.
constexpr int kButtonExtra = 20;
// Between the permission headings, and between General rows restacked.
constexpr int kSmallGap = 3;
// Between the octal field and the symbolic text.
constexpr int kOctalGap = 8;

int layoutWidthOf(const QString& text)
{
    return Interface_GetStringWidth(text, kInfoSmallFont, 0, false);
}

// The widest of the floor and the labels' captions.
int layoutWidest(int floor, std::span<tw::Label* const> labels)
{
    int widest = floor;
    for (const tw::Label* label : labels)
        widest = std::max(widest, layoutWidthOf(label->Text()));
    return widest;
}

// The labels as one column of that width.
void layoutColumn(std::span<tw::Label* const> labels, int width)
{
    for (tw::Label* label : labels)
        label->resize(width, label->height());
}

// Right of its caption label, to the right margin.
void layoutBesideLabel(QWidget& value, const QWidget& label, int windowWidth)
{
    Info_SetLeft(value, label.x() + label.width() + kColumnGap);
    value.resize(windowWidth - value.x() - kRightMargin, value.height());
}

void layoutApplyButton(tw::PushButton& button, int windowWidth)
{
    button.resize(layoutWidthOf(button.Caption()) + kButtonExtra, button.height());
    Info_SetLeft(button, windowWidth - button.width() - kRightMargin);
}

// The extra height of a label whose text needs more lines than its width
// gives: the n-th extra line adds the line step plus n.
int layoutExtraHeight(int textWidth, int labelWidth, int lineStep)
{
    // A label under one pixel wide would never cover the text.
    if (labelWidth < 1)
        return 0;
    int covered = labelWidth;
    int lines = 0;
    int extra = 0;
    while (textWidth > covered) {
        covered += labelWidth;
        lines += 1;
        extra += lineStep + lines;
    }
    return extra;
}

} // namespace

void Dlg_Info::Interface_Init()
{
    const int width = Width();

    Interface_SetButtonHeight(&*PB_FileRename());
    Interface_SetButtonHeight(&*PB_Ownership());
    Interface_SetButtonHeight(&*PB_Permissions());

    const FTP_DirectoryItem& item = selectedItem();
    const bool folders = item.Folder || Selection_HasFolder;
    CK_OwnerShip()->setEnabled(folders);
    CK_Permissions()->setEnabled(folders);
    if (folders && item.Size == 0)
        ShowSize(SizeLook::Link, QString());

    const int floor = ST_KindLabel()->width();
    tw::Label* const captions[] = {&*ST_KindLabel(), &*ST_SizeLabel(), &*ST_WhereLabel(), &*ST_CreatedLabel(),
                                   &*ST_ModifiedLabel()};
    tw::Label* const values[] = {&*ST_Kind(), &*ST_Size(), &*ST_Where(), &*ST_Created(), &*ST_Modified()};
    layoutColumn(captions, layoutWidest(floor, captions) + kColumnExtra);
    for (std::size_t i = 0; i < std::size(values); ++i)
        layoutBesideLabel(*values[i], *captions[i], width);

    const tw::Ref<tw::Label> kind = ST_Kind();
    const int textHeight = Interface_GetStringHeight(QStringLiteral("I"), kInfoSmallFont, 0);
    const int lineStep = textHeight - (kind->height() - textHeight);

    const tw::Ref<tw::Label> where = ST_Where();
    const int whereText = layoutWidthOf(where->Text());
    if (where->width() < whereText) {
        const int extra = layoutExtraHeight(whereText, where->width(), lineStep);
        where->setGeometry(where->x(), where->y() + 1, where->width(), where->height() + extra);
        const tw::Ref<tw::Label> createdLabel = ST_CreatedLabel();
        Info_SetTop(*createdLabel, Info_Bottom(*where) + kSmallGap);
        Info_SetTop(*ST_Created(), createdLabel->y());
        const tw::Ref<tw::Label> modifiedLabel = ST_ModifiedLabel();
        Info_SetTop(*modifiedLabel, Info_Bottom(*createdLabel) + kSmallGap);
        Info_SetTop(*ST_Modified(), modifiedLabel->y());
    }

    const tw::Ref<tw::Label> modified = ST_Modified();
    if (modified->width() < layoutWidthOf(modified->Text()) || modified->Text().contains(u'\n'))
        modified->setGeometry(modified->x(), modified->y() + 1, modified->width(), modified->height() + lineStep);

    layoutApplyButton(*PB_FileRename(), width);

    tw::Label* const ownership[] = {&*ST_OwnerLabel(), &*ST_GroupLabel()};
    layoutApplyButton(*PB_Ownership(), width);
    layoutColumn(ownership, layoutWidest(floor, ownership) + kColumnExtra);
    layoutBesideLabel(*ED_Owner(), *ownership[0], width);
    layoutBesideLabel(*ED_Group(), *ownership[1], width);

    tw::Label* const headings[] = {&*ST_ReadLabel(), &*ST_WriteLabel(), &*ST_ExecuteLabel()};
    layoutColumn(headings, layoutWidest(headings[0]->width(), headings));

    tw::Label* const rows[] = {&*ST_PermOwnerLabel(), &*ST_PermGroupLabel(), &*ST_PermOthersLabel(),
                               &*ST_UnixLabel()};
    layoutColumn(rows, layoutWidest(floor, rows) + kColumnExtra);

    const int box = CK_Perm(0)->width();
    tw::Label& ownerRow = *rows[0];
    tw::Label& read = *headings[0];
    Info_SetLeft(read, int(ownerRow.x() + ownerRow.width() - read.width() / 2.0 + box));
    for (int column = 1; column < 3; ++column) {
        const tw::Label& before = *headings[column - 1];
        Info_SetLeft(*headings[column], before.x() + before.width() + kSmallGap);
    }
    for (int column = 0; column < 3; ++column) {
        const tw::Label& over = *headings[column];
        const int left = int(over.x() + (over.width() - box) / 2.0);
        for (int row = 0; row < 3; ++row)
            Info_SetLeft(*CK_Perm(3 * row + column), left);
    }

    const tw::Ref<tw::TextField> octal = ED_Octal();
    Info_SetLeft(*octal, CK_Perm(0)->x());
    Info_SetLeft(*ST_Perm(), octal->x() + octal->width() + kOctalGap);

    layoutApplyButton(*PB_Permissions(), width);

    Interface_DistributeControls();
}
