#include "engine/ftp_directory_item.h"

#include "framework/core/clock.h"

FTP_DirectoryItem::FTP_DirectoryItem() : ModificationDate(tw::Clock_Now()) {}

FTP_DirectoryItem::FTP_DirectoryItem(const QDateTime& now) : ModificationDate(now) {}
