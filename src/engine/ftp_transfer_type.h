#pragma once

#include <QString>

// The automatic transfer type of a file name: "A" when the text after its last
// "." is one of the comma-separated extensions (letter case ignored), else "I".
// A name without "." or ending in "." is binary; ".htaccess" is looked up as htaccess.
QString FTP_TransferTypeByExtension(const QString& name, const QString& textExtensions);

// The mode a transfer runs in: "TYPE I" sends the bytes as they are, any
// other type is text whose line ends are converted.
enum class FTP_TransferMode { Text, Image };

// The mode of a type as sent with "TYPE" (letter case ignored).
FTP_TransferMode FTP_TransferModeOf(const QString& type);
