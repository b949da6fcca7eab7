// The engine event of a listing whose lines did not all give an entry: the
// lines go to the connection log at once; the remote list's listing says so
// once it is shown (not again for the same lines of the same folder), a
// folder walk when its run ends.

#include "mainwindow/layout/dlg_main.h"

#include "common/number_format.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

#include <utility>

void Dlg_Main::FTP_Handler_ListingUnread(FTP_InterfaceHandler* sender, const QString& path, const QStringList& lines)
{
    const QString note = lines.size() == 1
        ? tw::Fill(kErrors::kError_ListingUnreadOne(), path)
        : tw::Fill(kErrors::kError_ListingUnread(), Number_Format(double(lines.size()), u"###,###,###"), path);
    Interface_UpdateLog(note + u'\n' + lines.join(u'\n') + u'\n', QString(), false,
                        FTP_SenderConnection(sender).get());
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    // A one-shot upload's listings are shown nowhere.
    if (!listener || FTP_SenderIsOneShot(sender))
        return;
    if (listener->Listing) {
        listener->ListingUnreadNote = note;
        listener->ListingUnreadPath = path;
        listener->ListingUnreadLines = lines;
    } else {
        listener->WalkUnread.append(note);
    }
}

void Dlg_Main::Listing_TellUnread(FTP_InterfaceHandler* sender)
{
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    if (!listener || listener->ListingUnreadNote.isEmpty())
        return;
    const QString note = std::exchange(listener->ListingUnreadNote, QString());
    const QStringList lines = std::exchange(listener->ListingUnreadLines, {});
    QStringList& told = listener->ListingUnreadTold[listener->ListingUnreadPath];
    if (told == lines)
        return;
    told = lines;
    EngineEvents_Alert(this, AlertIcon::Caution, note, EngineEvents_ListedItems(lines));
}

QStringList Dlg_Main::Walk_TakeUnread(FTP_InterfaceHandler* sender)
{
    auto* listener = dynamic_cast<_wrapper_FTP_Handler*>(sender);
    return listener ? std::exchange(listener->WalkUnread, {}) : QStringList();
}

void Dlg_Main::Walk_TellUnread(FTP_InterfaceHandler* sender, const QString& message)
{
    const QStringList notes = Walk_TakeUnread(sender);
    if (!notes.isEmpty())
        EngineEvents_Alert(this, AlertIcon::Caution, message, EngineEvents_ListedItems(notes));
}
