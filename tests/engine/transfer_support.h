#pragma once

#include "engine/ftp_directory_item.h"
#include "framework/core/host.h"
#include "framework/core/services.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace twtest {

// What the engine asks of the application object: the text-file extensions
// and a temporary folder of the test's own. Installs itself for its lifetime.
class TransferHost : public tw::Host {
public:
    void Log_Exception(const QString& location, const QString& kind) override { logged.append(location + u' ' + kind); }
    tw::FolderItem Folder_Temporary() const override { return tw::FolderItem(temporary.path()); }
    QString Prefs_TextFile_Ext() const override { return QStringLiteral("txt,html,php,htaccess"); }

    QTemporaryDir temporary;
    QStringList logged;

private:
    tw::ScopedService<tw::Host> use_{*this};
};

inline QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    for (qsizetype i = size / 4 * 4; i < size; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Text compared by the line-end rule: every CR LF, lone CR and lone LF is one line end.
inline QByteArray Lines(QByteArray text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

// Where two texts part, for a failure message.
inline QString Difference(const QByteArray& a, const QByteArray& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return QStringLiteral("sizes %1 and %2, first difference at %3: \"%4\" against \"%5\"")
        .arg(a.size())
        .arg(b.size())
        .arg(i)
        .arg(QString::fromLatin1(a.mid(i, 24).toPercentEncoding()), QString::fromLatin1(b.mid(i, 24).toPercentEncoding()));
}

// Every file below root, by relative path, with its bytes; folders as "name/".
inline QMap<QString, QByteArray> Tree(const QString& root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        tree.insert(it.fileInfo().isDir() ? relative + u'/' : relative,
                    it.fileInfo().isDir() ? QByteArray() : ReadFile(path));
    }
    return tree;
}

inline FTP_DirectoryItem Entry(const QString& name, bool folder, quint64 size = 0)
{
    FTP_DirectoryItem item;
    item.Name = name;
    item.Folder = folder;
    item.Size = size;
    return item;
}

} // namespace twtest
