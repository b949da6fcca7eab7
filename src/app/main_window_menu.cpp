/*
 * Keeps the Window menu in step with the open windows and sets the state of a few menu items when
 * the menu bar is used. Each window takes the next slot, and slot s ties together WindowPtr[s],
 * WindowMenuItem[s], the entry's tag and the window's WindowNumber. Window_Number is the highest
 * slot in use, so a value below 0 means no window. A slot comes back through the explicit release
 * or through the window's destroyed signal, and both end in releaseWindowMenuSlot, which closes
 * the gap.
 */
#include "app/main.h"
#include "app/menu_accessors.h"

#include "common/texts/localized_texts.h"

#include "framework/core/guarded.h"
#include "framework/gui/menu_router.h"

namespace {

// Slots 0 to 9 get Ctrl+0 to Ctrl+9, and higher slots get an empty shortcut. An entry moving down
// from slot 10 to 9 therefore gains Ctrl+9.
void numberEntry(cWindowMenuItem& entry, qsizetype slot)
{
    entry.Tag = QString::number(slot);
    entry.SetShortcut(slot < 10 ? QStringLiteral("Ctrl+%1").arg(slot) : QString());
}

} // namespace

void Main::Interface_UpdateWindowMenu(tw::WindowBase& window, const QString& title)
{
    tw::Guarded(u"[Main] Interface_UpdateWindowMenu (method)", [&] {
        Window_Number += 1;
        const qsizetype slot = Window_Number;
        // Releasing a slot empties the last place without shrinking the lists, so a new slot is at
        // most one past the end. With size 3 and slot 3, 2 < 3 grows the list to 4; with size 4
        // the free place is used again.
        if (WindowMenuItem.size() - 1 < slot)
            WindowMenuItem.resize(WindowMenuItem.size() + 1);
        if (WindowPtr.size() - 1 < slot)
            WindowPtr.resize(WindowPtr.size() + 1);
        WindowMenuUntitled().SetVisible(false);

        if (auto* member = dynamic_cast<WindowMenuMember*>(&window)) {
            member->WindowNumber = slot;
            switch (member->MenuWindowKind()) {
            case WindowMenuMember::WindowKind::Main:
                ++Window_Count_Session;
                break;
            case WindowMenuMember::WindowKind::Editor:
                ++Window_Count_Edit;
                break;
            case WindowMenuMember::WindowKind::Info:
                ++Window_Count_GetInfo;
                break;
            }
        }
        if (title.isEmpty()) {
            const QString untitled = GenericStrings::kUntitled();
            // The number is Window_Count_Session as the switch above left it, not the slot.
            window.SetTitle(slot == 0 ? untitled : untitled + u' ' + QString::number(Window_Count_Session));
        }

        // The entry is made from the window's own title, so the default title has to be set before
        // this.
        auto* entry = new cWindowMenuItem(QStringLiteral("WindowMenuItem"), window.Title());
        WindowMenuItem[slot] = entry;
        entry->AutoEnabled = true;
        WindowMenu().Append(entry);
        numberEntry(*entry, slot);
        WindowPtr[slot] = &window;

        // A window destroyed without giving its slot back still gives it back.
        connect(&window, &QObject::destroyed, this, [this](QObject* gone) {
            for (qsizetype s = 0; s <= Window_Number && s < WindowPtr.size(); ++s) {
                const void* held = WindowPtr[s].Identity();
                // By now the reference may already read as null, so a null one counts as a match
                // too, provided its menu entry is still there. After an explicit release no such
                // slot is left and the signal changes nothing.
                if ((!held || held == gone) && s < WindowMenuItem.size() && !WindowMenuItem[s].IsNull()) {
                    releaseWindowMenuSlot(s);
                    return;
                }
            }
        });
        tw::Router().RequestRefresh();
    });
}

// Finds the slot by comparing pointers; a window that holds no slot, or has already given it back,
// changes nothing.
void Main::Interface_ReleaseWindowMenuSlot(tw::WindowBase& window)
{
    tw::Guarded(u"[Main] Interface_ReleaseWindowMenuSlot (method)", [&] {
        for (qsizetype s = 0; s <= Window_Number && s < WindowPtr.size(); ++s) {
            if (WindowPtr[s].get() == &window) {
                releaseWindowMenuSlot(s);
                return;
            }
        }
    });
}

// The slot must lie within 0 to Window_Number. Releasing 1 of slots 0 to 3 moves 2 and 3 down to 1
// and 2, empties 3 and leaves Window_Number at 2.
void Main::releaseWindowMenuSlot(qsizetype slot)
{
    // Closed first, because the shift below overwrites this reference to the entry.
    if (const tw::Ref<cWindowMenuItem> entry = WindowMenuItem[slot])
        entry->Close();
    // The later windows move down one slot, so the slots in use stay 0 to
    // Window_Number and each entry's tag and key name its window's slot.
    for (qsizetype s = slot + 1; s <= Window_Number; ++s) {
        WindowPtr[s - 1] = WindowPtr[s];
        WindowMenuItem[s - 1] = WindowMenuItem[s];
        if (const tw::Ref<cWindowMenuItem> entry = WindowMenuItem[s - 1])
            numberEntry(*entry, s - 1);
        if (auto* member = dynamic_cast<WindowMenuMember*>(WindowPtr[s - 1].get()))
            member->WindowNumber = s - 1;
    }
    // After the shift the last slot still repeats the one below it, so it is emptied before the
    // count drops.
    WindowPtr[Window_Number] = nullptr;
    WindowMenuItem[Window_Number] = nullptr;
    Window_Number -= 1;
    tw::Router().RequestRefresh();
}

void Main::Event_MenuBarSelected()
{
    tw::Guarded(u"[Main] EnableMenuItems (event)", [&] {
        AppleAboutMenu().SetEnabled(true);
        FileNew().SetEnabled(true);
        EditPreferences().SetEnabled(true);

        // The placeholder is shown only while no window is open, as a disabled "none" line;
        // opening a window hides it again.
        if (Window_Number < 0) {
            cWindowMenuItem& placeholder = WindowMenuUntitled();
            placeholder.SetVisible(true);
            placeholder.SetText(GenericMenus::kNoneItem());
            placeholder.SetEnabled(false);
        } else {
            for (qsizetype s = 0; s <= Window_Number && s < WindowMenuItem.size(); ++s) {
                if (const tw::Ref<cWindowMenuItem> entry = WindowMenuItem[s])
                    entry->SetEnabled(true);
            }
        }

        if (RecentMenuItem.isEmpty()) {
            RecentLocationsClearMenu().SetVisible(false);
            RecentLocationsSeparator().SetVisible(false);
            RecentLocationNoneMenu().SetVisible(true);
        } else {
            cRecentMenuItem& clear = RecentLocationsClearMenu();
            clear.SetVisible(true);
            clear.SetEnabled(true);
            RecentLocationsSeparator().SetVisible(true);
            RecentLocationNoneMenu().SetVisible(false);
        }
    });
}
