#pragma once

#include <QString>

// The texts of the version and notice labels of the about and web-page windows.

// The program's version text, a blank and the build's word size ("64bit" or "32bit").
QString VersionLabel_Text(const QString& appVersion);

// The notice on one line: every line end (CR LF, CR or LF) becomes " - ".
QString NoticeLabel_Text(const QString& notice);
