#pragma once

// What a download run is for; duplicate and move are a download into the
// temporary folder followed by an upload of the copies.
enum class FTP_DownloadGoal {
    Download = 0,  // files into the user's destination
    Duplicate = 1, // copies go up again into their own folder under new names
    Move = 2,      // copies go up into the destination, then the sources are deleted
    Copy = 3,      // copies go up into the destination, the sources stay
    Open = 4,      // each file is handed to the listener to open, from the temporary folder
};

// A duplicate or a move: the downloaded copies go up again at the run's end.
constexpr bool FTP_UploadsCopies(FTP_DownloadGoal goal)
{
    switch (goal) {
    case FTP_DownloadGoal::Duplicate:
    case FTP_DownloadGoal::Move:
    case FTP_DownloadGoal::Copy:
        return true;
    case FTP_DownloadGoal::Download:
    case FTP_DownloadGoal::Open:
        return false;
    }
    return false;
}
