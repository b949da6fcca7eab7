#pragma once

#include <QString>

// The application object's version numbers, fixed at build time.
struct AppVersionNumbers {
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int StageCode = 0; // 0 development, 1 alpha, 2 beta, 3 final
    int NonReleaseVersion = 0;
};

// The version text, e.g. "1.5.3-US (16)": zero parts are left out, the stage
// letter follows the numbers and the language code (Version::kLanguageCode in
// the current language) follows "-" when it is not empty.
QString Version_GetAppVersionString(const AppVersionNumbers& version);
