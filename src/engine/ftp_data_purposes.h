#pragma once

#include "engine/data/ftp_data_purpose.h"
#include "engine/ftp_stage_names.h"

#include <QStringView>

#include <array>

// The stages in which the data connection carries something, and what. The
// control connection arms the data connection from this one table at every
// change of stage; every other stage leaves it with nothing to receive.
struct FTP_StagePurpose {
    QStringView stage;
    FTP_DataPurpose purpose;
};

inline constexpr std::array<FTP_StagePurpose, 7> kFTP_StagePurposes = {{
    {FTP_StageName::List2, FTP_DataPurpose::Listing},
    {FTP_StageName::DelDone, FTP_DataPurpose::DeleteWalk},
    {FTP_StageName::BatchDone, FTP_DataPurpose::BatchWalk},
    {FTP_StageName::SizeDone, FTP_DataPurpose::SizeWalk},
    {FTP_StageName::RetrList2, FTP_DataPurpose::DownloadListing},
    {FTP_StageName::RetrDone, FTP_DataPurpose::Download},
    {FTP_StageName::StorDone, FTP_DataPurpose::Upload},
}};

inline FTP_DataPurpose FTP_DataPurposeOf(QStringView stage)
{
    for (const FTP_StagePurpose& p : kFTP_StagePurposes) {
        if (stage.compare(p.stage, Qt::CaseInsensitive) == 0)
            return p.purpose;
    }
    return FTP_DataPurpose::None;
}
