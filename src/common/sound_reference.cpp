/*
 * Turns saved sound references into file paths, lists what can be referenced, and tells a WAV file
 * by its first bytes. Resolving and listing search the data folders in the same order, which is
 * why the listing keeps the first of two equal references.
 */
#include "common/sound_reference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace {

const QString& soundsFolderName()
{
    static const QString name = QStringLiteral("sounds");
    return name;
}

// The caller passes one seen set through all its calls, so duplicates are caught across folders.
// An empty prefix serves the sounds folder itself; "alsa/" turns Front_Center.wav into
// "alsa/Front_Center.wav".
void soundsAddEntries(const QDir& folder, const QString& prefix, QSet<QString>& seen, QList<SoundFolderEntry>& out)
{
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const QString reference = prefix + name;
        if (seen.contains(reference))
            continue;
        seen.insert(reference);
        out.append({name, reference});
    }
}

} // namespace

QString SoundReference_Resolve(const QString& reference)
{
    if (reference.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(reference))
        return QFileInfo(reference).isFile() ? reference : QString();
    // By default locate finds files only, so a reference to a folder gives the empty text here as
    // in the absolute branch.
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, soundsFolderName() + u'/' + reference);
}

bool SoundReference_IsWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(12);
    // Bytes 4 to 7, the RIFF size, are not compared.
    return header.size() == 12 && header.startsWith("RIFF") && header.mid(8, 4) == "WAVE";
}

QList<SoundFolderEntry> SoundReference_SystemSounds()
{
    QList<SoundFolderEntry> entries;
    QSet<QString> seen;
    const QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, soundsFolderName(),
                                                          QStandardPaths::LocateDirectory);
    for (const QString& path : folders) {
        const QDir folder(path);
        soundsAddEntries(folder, QString(), seen, entries);
        const QStringList subfolders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QString& sub : subfolders)
            soundsAddEntries(QDir(folder.filePath(sub)), sub + u'/', seen, entries);
    }
    return entries;
}
