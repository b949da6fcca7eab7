#pragma once

#include "engine/ftp_stage_names.h"

#include <QStringView>

#include <array>

// A "CWD" is confirmed with "PWD" in a stage of its own; the "257" that
// answers it goes on with the stage given here.
struct FTP_DirectoryConfirmation {
    QStringView stage;     // the stage at the "250"
    QStringView confirmed; // the stage while "PWD" runs
    QStringView next;      // the stage run after the "257"
};

inline constexpr std::array<FTP_DirectoryConfirmation, 12> kFTP_DirectoryConfirmations = {{
    {FTP_StageName::RetrStart, FTP_StageName::RetrStartCwd, FTP_StageName::RetrStartCwd},
    {FTP_StageName::StorSetDir, FTP_StageName::StorSetDirCwd, FTP_StageName::StorSetDir},
    {FTP_StageName::StorSetDir3, FTP_StageName::StorSetDir3Cwd, FTP_StageName::Stor0},
    {FTP_StageName::StorEnd, FTP_StageName::StorEndCwd, FTP_StageName::StorEnd},
    {FTP_StageName::RetrUpd, FTP_StageName::RetrUpdCwd, FTP_StageName::RetrDone},
    {FTP_StageName::RetrEnd, FTP_StageName::RetrEndCwd, FTP_StageName::RetrEnd},
    {FTP_StageName::DelItem, FTP_StageName::DelItemCwd, FTP_StageName::DelItem},
    {FTP_StageName::DelEnd, FTP_StageName::DelEndCwd, FTP_StageName::DelEnd},
    {FTP_StageName::BatchItem, FTP_StageName::BatchItemCwd, FTP_StageName::BatchItem},
    {FTP_StageName::BatchEnd, FTP_StageName::BatchEndCwd, FTP_StageName::BatchEnd},
    {FTP_StageName::SizeUpd, FTP_StageName::SizeUpdCwd, FTP_StageName::SizeDone},
    {FTP_StageName::SizeEnd, FTP_StageName::SizeEndCwd, FTP_StageName::SizeEnd},
}};

// A recursive run enters a row's folder in its start stage; once "PWD" has
// confirmed it, a folder is listed and anything else (a "DELE" confirmed the
// same way) is done.
struct FTP_WorkEntry {
    QStringView start;     // the stage at the "250"
    QStringView confirmed; // the stage while "PWD" runs
    QStringView list;      // the stage run after the "257" for a folder
    QStringView done;      // the stage run after the "257" for anything else
};

inline constexpr std::array<FTP_WorkEntry, 3> kFTP_WorkEntries = {{
    {FTP_StageName::DelStart, FTP_StageName::DelStartCwd, FTP_StageName::DelList0, FTP_StageName::DelDone},
    {FTP_StageName::BatchStart, FTP_StageName::BatchStartCwd, FTP_StageName::BatchList0, FTP_StageName::BatchDone},
    {FTP_StageName::SizeStart, FTP_StageName::SizeStartCwd, FTP_StageName::SizeList0, FTP_StageName::SizeDone},
}};
