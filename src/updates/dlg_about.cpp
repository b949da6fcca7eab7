// The about window's texts, pictures and closing.

#include "updates/dlg_about.h"

#include "updates/program_labels.h"

#include "app/main.h"
#include "app/menu.h"
#include "app/product_name.h"
#include "dialogs/dialog_instance.h"
#include "dialogs/program_icon.h"
#include "startup/resources/resource_accessors.h"

#include "framework/gui/appearance.h"
#include "framework/gui/graphics.h"

// Construction already shows the window, so whoever makes one needs no Show of its own.
Dlg_About::Dlg_About()
{
    BelongsToOwner = true;
    Super_Constructor();
    Show();
}

Dlg_About& Dlg_About_Instance()
{
    return Dialog_OpenOrNew<Dlg_About>();
}

void Dlg_About::Event_Opening()
{
    SetTitle(Product_Name());
}

void Dlg_About::ST_Version_Opening(tw::Label* sender)
{
    // The version shown comes from Prefs_AppVersion, not from the separate version numbers that
    // the update check compares.
    sender->SetText(VersionLabel_Text(App().Prefs_AppVersion));
}

void Dlg_About::StaticText1_Opening(tw::Label* sender)
{
    // The label's own text serves as the template and is overwritten by the result, so this is
    // meant to run once per label. fitNotice follows, to work with the final wording.
    sender->SetText(NoticeLabel_Text(sender->Text()));
    fitNotice();
}

void Dlg_About::Canvas1_Paint(tw::Graphics& g)
{
    ::Canvas1_Paint(g);
}

void Dlg_About::Canvas4_Paint(tw::Graphics& g)
{
    // Chosen at each paint, so a switch between light and dark shows the matching logo the next
    // time the canvas is drawn.
    const tw::Ref<tw::Picture> logo =
        tw::SystemAppearance().IsDarkMode() ? LogoCorvane_Inverted() : LogoCorvane();
    g.DrawPicture(*logo, 0, 0);
}

void Dlg_About::AddMenuHandlers()
{
    MenuHandlers.Add(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    // No bar of its own: the shared bar's Close key reaches it.
    UseShortcutsOf(Menu_SharedInstance());
}

bool Dlg_About::_FileClose_Action()
{
    Dlg_About_Instance().Close();
    return true;
}
