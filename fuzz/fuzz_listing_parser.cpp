// Feeds a block of listing text, line by line, to the listing parser and checks
// what every entry must satisfy whatever the server sent.
#include "engine/data/ftp_directory_item_parser.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fixed moment keeps every run reproducible.
    static const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    const QString block = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const FTP_DirectoryItemParser parser;
    for (const QString& line : block.split(QStringLiteral("\r\n"))) {
        const FTP_DirectoryItemPtr e = parser.Parse(line, now);
        if (!e)
            continue;
        Require(!e->Name.isEmpty());
        Require(e->Name.size() <= line.size());
        Require(!(e->Folder || e->Linked) || e->Size == 0);
        Require(!(e->Folder && e->Linked));
        Require(e->Location.isEmpty());
        Require(!e->ModificationDate.isValid() || e->ModificationDate.time().second() == 0);
    }
    return 0;
}
