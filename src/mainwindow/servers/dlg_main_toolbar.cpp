// The main toolbar: each button's command, by the button's name.

#include "mainwindow/layout/dlg_main.h"

#include "app/main.h"
#include "framework/core/services.h"
#include "framework/gui/toolbar.h"
#include "mainwindow/servers/toolbar_window_source.h"

namespace {

// None stands for a name missing from the table below; pressing such an item does nothing.
enum class ToolbarMainButton { Open, Close, Download, Upload, Abort, Edit, Delete, GetInfo, Log, Help, Preferences, None };

ToolbarMainButton toolbarMain_ButtonNamed(const QString& name)
{
    // Buttons are known by name, whatever their place or caption. A new one needs a value above, a
    // pair here and a case in ToolbarMain_Pressed.
    static const std::pair<const char16_t*, ToolbarMainButton> buttons[] = {
        {u"OpenButton", ToolbarMainButton::Open},         {u"CloseButton", ToolbarMainButton::Close},
        {u"DownloadButton", ToolbarMainButton::Download}, {u"UploadButton", ToolbarMainButton::Upload},
        {u"AbortButton", ToolbarMainButton::Abort},       {u"EditButton", ToolbarMainButton::Edit},
        {u"DeleteButton", ToolbarMainButton::Delete},     {u"GetInfoButton", ToolbarMainButton::GetInfo},
        {u"LogButton", ToolbarMainButton::Log},           {u"HelpButton", ToolbarMainButton::Help},
        {u"PreferencesButton", ToolbarMainButton::Preferences},
    };
    for (const auto& [buttonName, button] : buttons) {
        if (name.compare(QStringView(buttonName), Qt::CaseInsensitive) == 0)
            return button;
    }
    return ToolbarMainButton::None;
}

} // namespace

void Dlg_Main::ToolbarMain_Pressed(tw::Toolbar*, tw::ToolbarItem* item)
{
    Main& app = App();
    switch (toolbarMain_ButtonNamed(item->Name())) {
    case ToolbarMainButton::Open:
        Server_Connect();
        return;
    case ToolbarMainButton::Close:
        FTP_Disconnect(true);
        return;
    case ToolbarMainButton::Download:
        // The selection is analysed before its count is read. Exactly one file goes to
        // File_DownloadAs; any other count, zero included, goes to File_Download.
        Interface_AnalyseFileSelection(&*LB_Files());
        if (Status_SelectedFilesCount == 1)
            File_DownloadAs();
        else
            File_Download(tw::FolderItem(), false, false);
        return;
    case ToolbarMainButton::Upload:
        File_Upload();
        return;
    case ToolbarMainButton::Abort:
        FTP_AbortProcess(true);
        return;
    case ToolbarMainButton::Edit:
    case ToolbarMainButton::Delete: {
        // Edit and Delete share the choice of their target, and the name is looked up again only
        // to tell them apart.
        const bool edit = toolbarMain_ButtonNamed(item->Name()) == ToolbarMainButton::Edit;
        QObject* focused = FocusedControl.get();
        const bool remoteFocused = focused == LB_Files().get();
        const bool localFocused = focused == LB_Files_Local().get();
        const int page = PagePanel1()->Value();
        // The focus chooses between the file lists. The local list counts on any page, the remote
        // one only on page 2, since a single control has the focus. On page 2 with the focus
        // elsewhere nothing happens, and a server is not touched.
        if (page == 2 || localFocused) {
            if (remoteFocused && LB_Files()->ListIndex() >= 0) {
                if (edit)
                    File_Edit(false);
                else
                    File_Delete(true);
            } else if (localFocused && LB_Files_Local()->ListIndex() >= 0) {
                if (edit)
                    Local_File_Edit(&*LB_Files_Local());
                else
                    Local_File_Delete(&*LB_Files_Local());
            }
        } else if (page == 0 && LB_Servers()->ListIndex() >= 0) {
            if (edit)
                Server_Edit(LB_Servers()->ListIndex());
            else
                Server_Delete(LB_Servers()->ListIndex());
        }
        return;
    }
    case ToolbarMainButton::GetInfo:
        File_GetInfo();
        return;
    case ToolbarMainButton::Log:
        ServerConnectionLogMenu_Action();
        return;
    case ToolbarMainButton::Help: {
        // Set before the window is asked for, as in the Preferences case.
        app.ParentWindow = this;
        tw::WindowBase* help = tw::Services::Get<ToolbarWindowSource>().KnowledgeBaseInstance();
        if (!help)
            return;
        // A zero in either coordinate counts as no saved position: Left 0 with Top 200 still goes
        // through ShowDialog. Only two non-zero values lead to a plain Show.
        if (app.Prefs_KnowledgeBaseWindow_Left == 0 || app.Prefs_KnowledgeBaseWindow_Top == 0)
            app.ShowDialog(*help, this, false);
        else
            help->Show();
        return;
    }
    case ToolbarMainButton::Preferences:
        app.ParentWindow = this;
        // The source may give no window, and the button then does nothing.
        if (tw::WindowBase* prefs = tw::Services::Get<ToolbarWindowSource>().PreferencesInstance())
            prefs->ShowModal(this);
        return;
    case ToolbarMainButton::None:
        return;
    }
}

void Dlg_Main::ToolbarMain_Opening(tw::Toolbar*)
{
}

void Dlg_Main::ToolbarMain_MenuItemSelected(tw::Toolbar*, tw::ToolbarItem*, tw::MenuItem*)
{
}
