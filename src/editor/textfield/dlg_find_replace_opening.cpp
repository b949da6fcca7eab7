// The find window's opening: it fits its columns, boxes and buttons to their
// measured texts, tells its main window that it is open and puts the last
// texts of this run back into its fields.

#include "editor/textfield/dlg_find_replace.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "editor/textfield/find_window_owner.h"

#include <algorithm>

namespace {

// Between the controls and the window's right edge.
constexpr int kFindRightMargin = 20;
// Added to a label's text, and between the label column and the fields.
constexpr int kFindLabelGap = 5;
// Added to a check box's or a button's caption: room for the box or the bevel.
constexpr int kFindCaptionExtra = 25;
// Between the two boxes of a row.
constexpr int kFindBoxGap = 20;
constexpr int kFindButtonMinimumWidth = 92;
constexpr int kFindButtonGap = 12;
// What a row of its own adds below the second option row.
constexpr int kFindRowStep = 25;

int findTextWidth(const QString& text)
{
    return Interface_GetStringWidth(text, QStringLiteral("System"), 0, false);
}

void findSetLeft(QWidget& control, int left)
{
    control.move(left, control.y());
}

void findSetWidth(QWidget& control, int width)
{
    control.resize(width, control.height());
}

void findFitBox(tw::CheckBox& box)
{
    findSetWidth(box, findTextWidth(box.Caption()) + kFindCaptionExtra);
}

// Its caption's width, never narrower than the design's buttons.
int findButtonWidth(const tw::PushButton& button)
{
    return std::max(findTextWidth(button.Caption()) + kFindCaptionExtra, kFindButtonMinimumWidth);
}

} // namespace

void Dlg_FindReplace::Event_Opening()
{
    NewSearch = true;
    Interface_RestoreState();
    layoutLabelsAndFields();
    layoutOptionBoxes();
    layoutButtons();
    if (layoutWrapAroundRow())
        growByRow();

    Main& app = App();
    OwnerWindow = app.ParentWindow.get();
    if (FindWindowOwner* owner = Owner())
        owner->SetFindWindowVisible(true);

    const tw::Ref<tw::TextField> find = ED_Find();
    const tw::Ref<tw::TextField> replaceWith = ED_ReplaceWith();
    find->SetText(app.SearchWindow_LastSearch_Text);
    replaceWith->SetText(app.SearchWindow_LastSearch_ReplaceWith);
    find->selectAll();
    replaceWith->selectAll();
}

void Dlg_FindReplace::layoutLabelsAndFields()
{
    const tw::Ref<tw::Label> findLabel = ST_Find();
    const tw::Ref<tw::Label> replaceLabel = ST_ReplaceWith();
    const int column = std::max(findTextWidth(findLabel->Text()) + kFindLabelGap,
                                findTextWidth(replaceLabel->Text()) + kFindLabelGap);
    findSetWidth(*findLabel, column);
    findSetWidth(*replaceLabel, column);

    const tw::Ref<tw::TextField> find = ED_Find();
    const tw::Ref<tw::TextField> replaceWith = ED_ReplaceWith();
    findSetLeft(*find, findLabel->x() + column + kFindLabelGap);
    findSetLeft(*replaceWith, find->x());
    findSetWidth(*find, Width() - find->x() - kFindRightMargin);
    findSetWidth(*replaceWith, find->width());
}

void Dlg_FindReplace::layoutOptionBoxes()
{
    const tw::Ref<tw::CheckBox> wholeWord = CK_WholeWord();
    const tw::Ref<tw::CheckBox> matchCase = CK_MatchCase();
    findFitBox(*wholeWord);
    findSetLeft(*matchCase, wholeWord->x() + wholeWord->width() + kFindBoxGap);
    findFitBox(*matchCase);

    const tw::Ref<tw::CheckBox> selectedOnly = CK_SelectedTextOnly();
    const tw::Ref<tw::CheckBox> wrapAround = CK_WrapAround();
    findFitBox(*selectedOnly);
    findSetLeft(*wrapAround, selectedOnly->x() + selectedOnly->width() + kFindBoxGap);
    findFitBox(*wrapAround);
}

void Dlg_FindReplace::layoutButtons()
{
    // From the right: Find at the margin, each other button left of the one before.
    int right = Width() - kFindRightMargin;
    for (const tw::Ref<tw::PushButton>& button : {PB_Next(), PB_Replace(), PB_ReplaceAll()}) {
        const int width = findButtonWidth(*button);
        findSetWidth(*button, width);
        findSetLeft(*button, right - width);
        right = button->x() - kFindButtonGap;
    }
}

bool Dlg_FindReplace::layoutWrapAroundRow()
{
    const tw::Ref<tw::CheckBox> wrapAround = CK_WrapAround();
    if (wrapAround->x() + wrapAround->width() <= Width() - kFindRightMargin)
        return false;
    wrapAround->move(ED_Find()->x(), wrapAround->y() + kFindRowStep);
    return true;
}

void Dlg_FindReplace::growByRow()
{
    for (const tw::Ref<tw::PushButton>& button : {PB_Next(), PB_Replace(), PB_ReplaceAll()})
        button->move(button->x(), button->y() + kFindRowStep);
    // The lower separator goes down too, or it would run through the new row.
    const tw::Ref<tw::Separator> lower = Separator2();
    lower->move(lower->x(), lower->y() + kFindRowStep);
    const QRect before = Bounds();
    SetHeight(Height() + kFindRowStep);
    // Placed from the saved position: the frame keeps its corner. Otherwise
    // the system still places it.
    if (testAttribute(Qt::WA_Moved))
        SetBounds(QRect(before.topLeft(), Bounds().size()));
}
