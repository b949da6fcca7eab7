#include "mainwindow/servers/log/connection_log_writer.h"

#include "framework/gui/qt_boundary.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

namespace {

// What gathers for one file before it is written without waiting for the
// event loop: a turn that logs much holds no more than this.
constexpr qsizetype kFlushBytes = 64 * 1024;

// The writers there are, for FlushAll; all on the GUI thread.
QList<ConnectionLogWriter*>& writers()
{
    static QList<ConnectionLogWriter*> all;
    return all;
}

} // namespace

ConnectionLogWriter::ConnectionLogWriter(FailureReport report) : report_(std::move(report))
{
    writers().append(this);
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &context_, [this] { Flush(); });
}

ConnectionLogWriter::~ConnectionLogWriter()
{
    writers().removeOne(this);
    CloseAll();
}

void ConnectionLogWriter::Append(qint64 connectionNumber, const tw::FolderItem& file, QByteArrayView stamp,
                                 QStringView text, QByteArrayView end)
{
    auto open = open_.find(connectionNumber);
    if (open != open_.end() && open->second.item.NativePath() != file.NativePath()) {
        close(open->second);
        open_.erase(open);
        open = open_.end();
    }
    if (open == open_.end()) {
        if (file.Exists() && file.Locked())
            file.SetLocked(false);
        auto out = std::make_unique<QFile>(file.NativePath());
        // Unbuffered: the entries gather here and go to the file in one write.
        if (!out->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            report_(file.Name(), out->errorString());
            return;
        }
        open = open_.emplace(connectionNumber, OpenLog{file, std::move(out), QByteArray()}).first;
    }
    QByteArray& pending = open->second.pending;
    pending += stamp;
    const qsizetype at = pending.size();
    pending.resize(at + utf8_.requiredSpace(text.size()));
    char* const written = utf8_.appendToBuffer(pending.data() + at, text);
    pending.resize(written - pending.constData());
    pending += end;
    if (open->second.pending.size() >= kFlushBytes) {
        if (!flush(open->second))
            open_.erase(open);
        return;
    }
    flushSoon();
}

void ConnectionLogWriter::Flush()
{
    for (auto open = open_.begin(); open != open_.end();) {
        if (flush(open->second))
            ++open;
        else
            open = open_.erase(open);
    }
}

void ConnectionLogWriter::Close(qint64 connectionNumber)
{
    const auto open = open_.find(connectionNumber);
    if (open == open_.end())
        return;
    close(open->second);
    open_.erase(open);
}

void ConnectionLogWriter::CloseAll()
{
    for (auto& [number, log] : open_)
        close(log);
    open_.clear();
}

void ConnectionLogWriter::FlushAll()
{
    for (ConnectionLogWriter* writer : std::as_const(writers()))
        writer->Flush();
}

bool ConnectionLogWriter::flush(OpenLog& log)
{
    if (log.pending.isEmpty())
        return true;
    const bool written = log.file->write(log.pending) == log.pending.size();
    // What could not be written is lost, as a single entry would be; the
    // file is opened again for the next.
    log.pending.clear();
    if (written)
        return true;
    report_(log.item.Name(), log.file->errorString());
    log.file->close();
    return false;
}

void ConnectionLogWriter::close(OpenLog& log)
{
    flush(log);
    log.file->close();
}

void ConnectionLogWriter::flushSoon()
{
    if (flushQueued_)
        return;
    flushQueued_ = true;
    QTimer::singleShot(0, &context_, [this] {
        tw::AtQtBoundary(&context_, [this] {
            flushQueued_ = false;
            Flush();
        });
    });
}
