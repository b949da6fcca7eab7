/*
 * Records an upload's parameters in the socket, then starts its task.
 */
#include "engine/data/ftp_data_socket.h"

#include "engine/data/ftp_upload_thread.h"
#include "framework/core/guarded.h"

void FTP_DataSocket::UploadFile(const tw::FolderItem& file, bool binary, qint64 resumeAt)
{
    tw::Guarded(u"[FTP_DataSocket] UploadFile (method)", [&] {
        Binary = binary;
        ResumeAt = resumeAt;
        FileToUpload = file;
        // Once the last reference goes, deleteLater leaves destruction to the event loop.
        Uploadtask.reset(new FTP_UploadThread(this), &QObject::deleteLater);
        Uploadtask->Start();
    });
}
