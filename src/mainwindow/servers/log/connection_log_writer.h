#pragma once

#include "framework/core/folder_item.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringEncoder>

#include <functional>
#include <map>
#include <memory>

// The connection log's files. Each connection's file of the day stays open
// while the connection logs to it; its entries gather in memory and reach the
// file when the event loop next turns, when the file is closed, when the
// program quits and before an error the program cannot handle ends it.
// A listing of many lines so costs one write per turn, not an open, a write
// and a close per line.
class ConnectionLogWriter {
public:
    // Told when a file cannot be opened or written: its name and the system's reason.
    using FailureReport = std::function<void(const QString& fileName, const QString& reason)>;

    explicit ConnectionLogWriter(FailureReport report);
    ~ConnectionLogWriter();
    ConnectionLogWriter(const ConnectionLogWriter&) = delete;
    ConnectionLogWriter& operator=(const ConnectionLogWriter&) = delete;

    // Adds the stamp, the text in UTF-8 and the end to the end of the
    // connection's file, straight into what gathers for it. A file of another
    // name open for the connection (the day before's) is closed first; a file
    // not open yet is opened for appending, created when missing and unlocked
    // when locked. When it cannot be opened the bytes are dropped, and the
    // next entry tries again.
    void Append(qint64 connectionNumber, const tw::FolderItem& file, QByteArrayView stamp, QStringView text,
                QByteArrayView end);
    // Writes what has gathered for every open file.
    void Flush();
    // Writes what has gathered for the connection's file and closes it.
    void Close(qint64 connectionNumber);
    void CloseAll();

    // Every writer of the program flushed.
    static void FlushAll();

private:
    struct OpenLog {
        tw::FolderItem item;
        std::unique_ptr<QFile> file;
        QByteArray pending;
    };
    // False when the file could not be written; it is closed then.
    bool flush(OpenLog& log);
    void close(OpenLog& log);
    void flushSoon();

    FailureReport report_;
    // Each text on its own: a line never waits for the rest of a character.
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::map<qint64, OpenLog> open_;
    bool flushQueued_ = false;
    // The receiver of the queued flush, gone with the writer.
    QObject context_;
};
