#pragma once

#include <QString>

#include <functional>

// What the operating system tells about itself. On Linux the version query is
// uname() and the version text is the distribution's name and release.
struct SystemInfo {
    std::function<bool()> answersVersionQuery;
    std::function<QString()> versionText;

    static SystemInfo Platform();
    // The platform's answers, as the tw::Services seam hands them out; tests
    // install a fake in their place.
    static SystemInfo& Production();
};

// The operating-system text of a support ticket; "Unknown" when the system
// answers no version query.
QString System_GetWindowsVersionName(const SystemInfo& system = SystemInfo::Platform());
// Other platforms ask the system; here both are constants.
QString System_GetHardwareModel();
int System_GetSystemVersion();
