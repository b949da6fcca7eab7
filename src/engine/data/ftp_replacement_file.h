#pragma once

#include <QFile>
#include <QString>

#include <optional>

// What a download writes when it replaces a local file: a new file beside the
// original, under a hidden name that no entry of the folder has, which takes
// the original's place only on Commit(). A transfer that fails or is aborted
// thus leaves the original byte for byte; this object, dropped uncommitted,
// removes what it wrote. Commit() is a rename, so it costs the same for any
// size of file.
class FTP_ReplacementFile : public QFile {
public:
    // original: the file to replace; a link is followed, so the file it leads to is replaced.
    explicit FTP_ReplacementFile(const QString& original);
    ~FTP_ReplacementFile() override;

    // Makes the hidden file, for writing only and with the original's permissions.
    bool open(OpenMode mode) override;
    // Puts the written file in the original's place; the system's reason when it could not.
    std::optional<QString> Commit();

private:
    QString Original;
    // The hidden file was made by this object, and is not yet in the original's place.
    bool Made = false;
};
