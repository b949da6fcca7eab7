#pragma once

#include "engine/ftp_interface_handler.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace twtest {

// A listener that binds every event and records each one with its arguments
// as text ("CommandSent: > USER joe\r | LOGIN-1"; CR and LF shown as \r and
// \n), for comparing whole event sequences.
class RecordingHandler : public FTP_InterfaceHandler {
public:
    struct Record {
        FTP_Event event;
        QStringList args;
    };

    RecordingHandler();
    // The events are bound to this object.
    RecordingHandler(const RecordingHandler&) = delete;
    RecordingHandler& operator=(const RecordingHandler&) = delete;

    // Runs after each event is recorded: a test may call back into the engine or spin a nested event loop.
    std::function<void(const Record&)> onEvent;
    // Answers of the question events; the overwrite answer as its number.
    qint64 overwriteAnswer = 0;
    bool renameAnswer = false;
    QString transferTypeAnswer;

    const QList<Record>& records() const { return records_; }
    void clear() { records_.clear(); }
    // The recorded events as text, all of them or only those named.
    QStringList lines() const;
    QStringList lines(const QList<FTP_Event>& only) const;
    // All but the events named.
    QStringList linesExcept(const QList<FTP_Event>& skip) const;
    int count(FTP_Event event) const;
    // The raw texts of CommandSent, unescaped.
    QStringList sentLogCopies() const;
    QString lastArgs(FTP_Event event) const;

private:
    void add(FTP_Event event, QStringList args);
    // The answer a question event gets.
    template <class Result>
    Result Answer() const;

    QList<Record> records_;
    QStringList rawSent_;
};

} // namespace twtest
