#pragma once

#include "engine/ftp_stage_names.h"

#include <QStringView>

#include <array>

// The task of a stage, the part of its name before the first "-": it picks
// the branch that runs the stage, the error routine of an error reply and
// what an abort does.
enum class FTP_Task { Other, Login, List, Retr, Stor, RawCommand, Del, Batch, Size, Rnfr, Mkd };

struct FTP_TaskEntry {
    QStringView name;
    FTP_Task task;
};

// Every task with a name; a stage of any other name is Other.
inline constexpr std::array<FTP_TaskEntry, 10> kFTP_Tasks = {{
    {FTP_TaskName::Login, FTP_Task::Login},
    {FTP_TaskName::List, FTP_Task::List},
    {FTP_TaskName::Retr, FTP_Task::Retr},
    {FTP_TaskName::Stor, FTP_Task::Stor},
    {FTP_TaskName::RawCommand, FTP_Task::RawCommand},
    {FTP_TaskName::Del, FTP_Task::Del},
    {FTP_TaskName::Batch, FTP_Task::Batch},
    {FTP_TaskName::Size, FTP_Task::Size},
    {FTP_TaskName::Rnfr, FTP_Task::Rnfr},
    {FTP_TaskName::Mkd, FTP_Task::Mkd},
}};

inline FTP_Task FTP_TaskOf(QStringView stage)
{
    const qsizetype dash = stage.indexOf(u'-');
    const QStringView name = dash < 0 ? stage : stage.left(dash);
    for (const FTP_TaskEntry& entry : kFTP_Tasks) {
        if (name.compare(entry.name, Qt::CaseInsensitive) == 0)
            return entry.task;
    }
    return FTP_Task::Other;
}
