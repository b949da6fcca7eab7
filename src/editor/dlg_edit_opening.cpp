// Opening an editor window for a downloaded copy, as the main window asks
// through the window registry.

#include "editor/dlg_edit.h"

#include "app/main.h"
#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

namespace {

// The editor geometry the opening may have moved on.
struct OpeningGeometry {
    qint64 top = 0;
    qint64 left = 0;
    qint64 width = 0;
    qint64 height = 0;
};

OpeningGeometry openingGeometryOf(const Main& app)
{
    return {app.Prefs_EditWindow_Top, app.Prefs_EditWindow_Left, app.Prefs_EditWindow_Width,
            app.Prefs_EditWindow_Height};
}

void openingRestore(Main& app, const OpeningGeometry& geometry)
{
    app.Prefs_EditWindow_Top = geometry.top;
    app.Prefs_EditWindow_Left = geometry.left;
    app.Prefs_EditWindow_Width = geometry.width;
    app.Prefs_EditWindow_Height = geometry.height;
}

} // namespace

tw::WindowBase* Dlg_Edit_New(MainWindowApi* parent, const QString& name, const QString& path,
                             const tw::FolderItem& file, qint64 windowID)
{
    Main& app = App();
    const OpeningGeometry before = openingGeometryOf(app);
    auto* window = new Dlg_Edit(parent, name, path, file, windowID);
    if (!window->LoadFailure)
        return window;
    // A window never shown leaves the next one's place as it was.
    const QString reason = *window->LoadFailure;
    delete window;
    openingRestore(app, before);
    Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(),
                                tw::Fill(kErrors::kError_FailedDownload(), file.Name()), reason,
                                kStandardButtons::kOkBtn(), QString(), QString(), false, false, parent, true);
    return nullptr;
}
