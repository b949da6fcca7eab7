#include "engine/data/ftp_data_socket.h"

#include "engine/data/ftp_upload_thread.h"
#include "engine/ftp_command_socket.h"
#include "framework/core/guarded.h"

void FTP_DataSocket::UploadFile(const tw::FolderItem& file)
{
    tw::Guarded(u"[FTP_DataSocket] UploadFile (method)", [&] {
        Binary = Parent->GetCurrentTransferType().compare(u"I", Qt::CaseInsensitive) == 0;
        FileToUpload = file;
        Uploadtask.reset(new FTP_UploadThread(this), &QObject::deleteLater);
        Uploadtask->Start();
    });
}
