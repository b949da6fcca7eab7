#pragma once

#include "engine/ftp_stage_names.h"

#include <QStringView>

// The task of a stage, the part of its name before the first "-": it picks
// the branch that runs the stage, the error routine of an error reply and
// what an abort does.
enum class FTP_Task { Other, Login, List, Retr, Stor, RawCommand, Del, Batch, Size, Rnfr, Mkd };

inline FTP_Task FTP_TaskOf(QStringView stage)
{
    const qsizetype dash = stage.indexOf(u'-');
    const QStringView task = dash < 0 ? stage : stage.left(dash);
    const auto is = [&](QStringView name) { return task.compare(name, Qt::CaseInsensitive) == 0; };
    namespace T = FTP_TaskName;
    if (is(T::Login))
        return FTP_Task::Login;
    if (is(T::List))
        return FTP_Task::List;
    if (is(T::Retr))
        return FTP_Task::Retr;
    if (is(T::Stor))
        return FTP_Task::Stor;
    if (is(T::RawCommand))
        return FTP_Task::RawCommand;
    if (is(T::Del))
        return FTP_Task::Del;
    if (is(T::Batch))
        return FTP_Task::Batch;
    if (is(T::Size))
        return FTP_Task::Size;
    if (is(T::Rnfr))
        return FTP_Task::Rnfr;
    if (is(T::Mkd))
        return FTP_Task::Mkd;
    return FTP_Task::Other;
}
