/*
 * Gives new entries a starting date and decides whether an entry is handled as file, folder or
 * unresolved link.
 */
#include "engine/ftp_directory_item.h"

#include "framework/core/clock.h"

FTP_DirectoryItem::FTP_DirectoryItem() : ModificationDate(tw::Clock_Now()) {}

FTP_DirectoryItem::FTP_DirectoryItem(const QDateTime& now) : ModificationDate(now) {}

FTP_EntryKind FTP_KindOf(const FTP_DirectoryItem& item)
{
    // Tested first, so an entry flagged Folder stays a folder even when its link target is
    // Unknown.
    if (item.Folder || (item.Linked && item.LinkTarget == FTP_LinkTarget::Folder))
        return FTP_EntryKind::Folder;
    if (item.Linked && item.LinkTarget == FTP_LinkTarget::Unknown)
        return FTP_EntryKind::UnknownLink;
    return FTP_EntryKind::File;
}
