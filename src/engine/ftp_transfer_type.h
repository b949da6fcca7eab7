#pragma once

#include <QString>

// The automatic transfer type of a file name: "A" when the text after its last
// "." is one of the comma-separated extensions (letter case ignored), else "I".
// A name without "." or ending in "." is binary; ".htaccess" is looked up as htaccess.
QString FTP_TransferTypeByExtension(const QString& name, const QString& textExtensions);
