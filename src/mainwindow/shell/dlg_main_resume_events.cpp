// The engine's word that a resume had nothing to add, for downloads and
// uploads alike.

#include "mainwindow/layout/dlg_main.h"

#include "common/number_format.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "mainwindow/shell/dlg_main_engine_alerts.h"

// The item was passed over; the alert says why, with both lengths.
void Dlg_Main::FTP_Handler_FileResumeSkipped(FTP_InterfaceHandler*, const QString& name, qint64 localLength,
                                             qint64 remoteLength, bool upload)
{
    const QString local = Number_Format(double(localLength), u"###,###");
    const QString remote = Number_Format(double(remoteLength), u"###,###");
    if (upload)
        EngineEvents_Alert(this, AlertIcon::Caution, tw::Fill(kErrors::kError_ResumeUploadNothingToAdd(), name),
                           tw::Fill(kErrors::kError_ResumeUploadNothingToAddComment(), remote, local));
    else
        EngineEvents_Alert(this, AlertIcon::Caution,
                           tw::Fill(kErrors::kError_ResumeDownloadNothingToAdd(), name),
                           tw::Fill(kErrors::kError_ResumeDownloadNothingToAddComment(), local, remote));
}
