#include "app/main.h"
#include "app/main_prefs_keys.h"

#include "common/message_dialog.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace {

// Each stored setting as the program starts with it, before anything is read.
void resetAtStart(Main& app, qint64 Main::*field) { app.*field = 0; }
void resetAtStart(Main& app, QString Main::*field) { (app.*field).clear(); }
void resetAtStart(Main&, qint64* global) { *global = 0; }
void resetAtStart(Main&, bool* global) { *global = false; }
void resetAtStart(Main&, QString* global) { global->clear(); }

} // namespace

void Main::Prefs_RestoreFactorySettings()
{
    const tw::FolderItem file = GetFolderItem_Preferences();
    if (file.Exists()) {
        std::error_code error;
        std::filesystem::remove(std::filesystem::path(QFile::encodeName(file.NativePath()).toStdString()), error);
        if (error) {
            Interface_ShowMessageDialog(AlertIcon::Stop, GenericStrings::kError(),
                                        tw::Fill(kErrors::kError_FileDeletionFailure(), file.NativePath()),
                                        QString::fromStdString(error.message()), kStandardButtons::kOkBtn(),
                                        QString(), QString(), false, false, nullptr, true);
            return;
        }
    }
    // The connection counter is no setting: it numbers every connection and
    // names its log files, so a number given out is never given again.
    const qint64 connections = Prefs_ConnectionID;
    for (const PrefsKey& entry : Prefs_Keys())
        std::visit([this](auto field) { resetAtStart(*this, field); }, entry.field);
    Prefs_FileLocalListFavorites.clear();
    RecentLocations_Clear();
    raisedLaunchCount_.reset();
    Prefs_Load();
    if (Prefs_ConnectionID != connections) {
        Prefs_ConnectionID = connections;
        Prefs_Save();
    }
    Document_SetListsFontAndSize();
}
