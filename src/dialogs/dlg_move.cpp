/*
 * Collects a destination path in an editable combo box. Opening splits the location record, keeps
 * the path's parent and fills the box with the path and the matching recent ones. The parent
 * button only rewrites the box, while OK hands its trimmed text to Answer. The recent paths come
 * from a free function that reads the application's recent menu entries and touches no window.
 */
#include "dialogs/dlg_move.h"

#include "app/main.h"
#include "common/dialog_layout.h"
#include "common/parent_button_opening.h"
#include "common/texts/localized_texts.h"
#include "dialogs/dialog_instance.h"
#include "dialogs/remote_parent_path.h"
#include "framework/gui/anchor_layout.h"

#include <algorithm>

namespace {

constexpr unsigned kMoveLocks = tw::LockLeft | tw::LockTop;

// Letter case is ignored, so /Pub and /pub count as one entry and the spelling met first is the
// one kept.
bool moveListHolds(const QStringList& list, const QString& path)
{
    return list.contains(path, Qt::CaseInsensitive);
}

} // namespace

Dlg_Move::Dlg_Move()
{
    Super_Constructor();
}

void Dlg_Move::Layout()
{
    LayoutPromptWindow(StandardMenus::kFileSaveasMenu(), 613, 114);
}

void Dlg_Move::CreateControls0()
{
    // The names registered here are the keys that CB_Destination() and the other accessors look
    // up, so a name changed here has to change there too.
    auto* destination = RegisterControl(QStringLiteral("CB_Destination"), new tw::ComboBox);
    tw::Place(destination, {144, 29, 449, 22}, kMoveLocks);

    auto* label = RegisterControl(QStringLiteral("StaticText1"), new tw::Label(GenericLabels::kDestinationFolderLabel()));
    tw::Place(label, {20, 30, 123, 20}, kMoveLocks);
    label->SetAlignment(tw::Label::TextAlign::Left);
    label->SetTextColor(Qt::black);
    label->Events.Opening.Bind(this, &Dlg_Move::StaticText1_Opening);

    auto* ok = RegisterControl(QStringLiteral("PB_Ok"), new tw::PushButton(Multilingua::kMoveBtn()));
    tw::Place(ok, {501, 74, 92, 20}, kMoveLocks);
    ok->Default = true;
    ok->Events.Pressed.Bind(this, &Dlg_Move::PB_Ok_Pressed);

    auto* cancel = RegisterControl(QStringLiteral("PB_Cancel"), new tw::PushButton(kStandardButtons::kCancelBtn()));
    tw::Place(cancel, {397, 74, 92, 20}, kMoveLocks);
    cancel->Events.Pressed.Bind(this, &PromptWindow::PB_Cancel_Pressed);

    auto* parent = RegisterControl(QStringLiteral("PB_Parent"), new tw::PushButton(Multilingua::kParentDirectory()));
    tw::Place(parent, {20, 74, 127, 20}, kMoveLocks);
    parent->Events.Opening.Bind([](tw::PushButton* button) { PB_Parent_Opening(button); });
    parent->Events.Pressed.Bind(this, &Dlg_Move::PB_Parent_Pressed);

    SetTabOrder({destination, label, ok, cancel, parent});
}

void Dlg_Move::StaticText1_Opening(tw::Label* sender)
{
    sender->resize(Interface_GetStringWidth(sender->Text(), QStringLiteral("System"), 0, false) + 10,
                   sender->height());
    const tw::Ref<tw::ComboBox> field = CB_Destination();
    const int fieldLeft = sender->x() + sender->width();
    // Replaces the width given at creation. In a window 613 wide, a label at 20 resized to 110
    // puts the field at 130 with a width of 463, so it ends at 593, level with the right edge of
    // OK.
    field->setGeometry(fieldLeft, field->y(), Width() - fieldLeft - 20, field->height());
}

void Dlg_Move::Event_Opening()
{
    ParentWindow = App().ParentWindow;
    Interface_SwapControlPositions(PB_Cancel().get(), PB_Ok().get());

    // Name TAB address TAB path: the path is all that follows the second TAB,
    // so a TAB inside it does not cut it short.
    const QString input = App().Transfer_Str_Data;
    const QString address = input.section(u'\t', 1, 1);
    const QString path = input.section(u'\t', 2);
    ParentPath = Remote_ParentPath(path);

    const tw::Ref<tw::ComboBox> field = CB_Destination();
    // The current path is only the box's text and gets no row of its own, as
    // Move_RecentDestinations leaves it out.
    field->SetText(path);
    for (const QString& destination : Move_RecentDestinations(address, path))
        field->AddRow(destination);
    ClearAnswer();
}

void Dlg_Move::PB_Ok_Pressed(tw::PushButton*)
{
    // Just the ends are trimmed; a blank field is passed on as an empty string.
    Answer(CB_Destination()->Text().trimmed());
}

void Dlg_Move::PB_Parent_Pressed(tw::PushButton*)
{
    // Overwrites whatever was typed. ParentPath comes from the path at opening, not from the
    // edited text, so a second press climbs no further.
    CB_Destination()->SetText(ParentPath);
}

Dlg_Move& Dlg_Move_Instance()
{
    return Dialog_OpenOrNew<Dlg_Move>();
}

QStringList Move_RecentDestinations(const QString& address, const QString& currentPath)
{
    QStringList destinations;
    for (const tw::Ref<cRecentMenuItem>& entry : std::as_const(App().RecentMenuItem)) {
        if (!entry)
            continue;
        const QString tag = entry->Tag.toString();
        if (tag.isEmpty())
            continue;
        // A tag with too few TABs gives empty strings here, not an error, and they go through the
        // same comparisons.
        const QString recentAddress = tag.section(u'\t', 1, 1);
        const QString recentPath = tag.section(u'\t', 2, 2).trimmed();
        if (recentAddress.compare(address, Qt::CaseInsensitive) != 0)
            continue;
        // With /b as the current path, recent paths /c, /A, /b and /a leave /c and /A: /b is the
        // current one and /a repeats /A.
        if (recentPath.compare(currentPath, Qt::CaseInsensitive) == 0 || moveListHolds(destinations, recentPath))
            continue;
        destinations.append(recentPath);
    }
    // A plain sort would put /Zoo before /apple. No two entries are equal under this comparison,
    // since repeats were dropped above, so the order is fully determined.
    std::sort(destinations.begin(), destinations.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return destinations;
}
