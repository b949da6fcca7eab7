#include "engine/data/ftp_replacement_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

namespace {

// A name another entry holds already is passed over; this many tries find a free one.
constexpr int kNameTries = 8;
// The original's name goes into the hidden one only this far, so the hidden name stays within the system's limit.
constexpr qsizetype kNameKept = 64;

QString HiddenName(const QFileInfo& original)
{
    QString kept = original.fileName().left(kNameKept);
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    const QString unique = QString::number(QRandomGenerator::global()->generate64(), 36);
    return original.dir().filePath(u'.' + kept + u'.' + unique + QStringLiteral(".part"));
}

} // namespace

FTP_ReplacementFile::FTP_ReplacementFile(const QString& original)
    : Original(original)
{
    const QString real = QFileInfo(original).canonicalFilePath();
    if (!real.isEmpty())
        Original = real;
}

// Dropped before Commit(): the transfer did not end whole.
FTP_ReplacementFile::~FTP_ReplacementFile()
{
    if (Made)
        remove();
}

bool FTP_ReplacementFile::open(OpenMode mode)
{
    const QFileInfo original(Original);
    const Permissions permissions = original.permissions();
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        setFileName(HiddenName(original));
        if (QFile::open((mode & ~(Truncate | Append)) | NewOnly, permissions)) {
            Made = true;
            // What open() gives is narrowed by the system's mask; the original's are copied whole.
            if (setPermissions(permissions))
                return true;
            close();
            return false;
        }
        if (!exists())
            return false;
    }
    return false;
}

std::optional<QString> FTP_ReplacementFile::Commit()
{
    close();
    if (!Made)
        return errorString();
    if (std::rename(QFile::encodeName(fileName()).constData(), QFile::encodeName(Original).constData()) != 0)
        return qt_error_string(errno);
    Made = false;
    return std::nullopt;
}
