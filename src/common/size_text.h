#pragma once

#include <QString>
#include <QStringList>

// A size in bytes as the remote list shows it: "512 Bytes", "3 KB",
// "1.00 MB", "5.00 GB" (exactly 1024 bytes are still Bytes, exactly 1 GiB
// still MB).
QString Interface_SizeText(qint64 bytes);

// The widest text of each unit among the sizes below one terabyte: what a
// size column shows at most, as a rule ("1,024.00 MB").
QStringList Interface_WidestSizeTexts();
