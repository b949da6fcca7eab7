#pragma once

// What the data connection is for, as the control connection arms it for the
// stage it is in. It decides what arriving data means and how a transfer ends.
enum class FTP_DataPurpose {
    None,            // nothing is received: data waits for Finish or the next set-up, which drop it
    Listing,         // a folder's listing for the windows
    DeleteWalk,      // a folder listed so that its entries are deleted
    BatchWalk,       // a folder listed so that its entries are changed
    SizeWalk,        // a folder listed so that its entries' sizes are added up
    DownloadListing, // a folder listed so that its entries are downloaded
    Download,        // a file's bytes, into the local file
    Upload,          // a file's bytes, to the server
};

// Listing text arrives: every block of complete lines is processed as it comes.
constexpr bool FTP_IsListing(FTP_DataPurpose purpose)
{
    switch (purpose) {
    case FTP_DataPurpose::Listing:
    case FTP_DataPurpose::DeleteWalk:
    case FTP_DataPurpose::BatchWalk:
    case FTP_DataPurpose::SizeWalk:
    case FTP_DataPurpose::DownloadListing:
        return true;
    case FTP_DataPurpose::None:
    case FTP_DataPurpose::Download:
    case FTP_DataPurpose::Upload:
        return false;
    }
    return false;
}

// Data is received, so after the server's "226" the close watchdog decides when it is all in.
constexpr bool FTP_Receives(FTP_DataPurpose purpose)
{
    return FTP_IsListing(purpose) || purpose == FTP_DataPurpose::Download;
}
