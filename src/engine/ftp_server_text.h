#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringView>

// Text from the server as the program shows it: UTF-8 where the bytes are
// valid UTF-8, exactly as before; anything else as ISO 8859-1, which gives
// every byte a character of its own, so no byte is lost.
struct FTP_ServerText {
    QString Text;
    bool Latin1 = false; // the bytes were not UTF-8
};
FTP_ServerText FTP_DecodeServerText(QByteArrayView bytes);
// Each line (ended by LF) decoded on its own.
QString FTP_DecodeServerLines(QByteArrayView bytes);

// The server's own bytes for the names it showed: a name that came as ISO
// 8859-1 goes back in the bytes it came in, every other name as UTF-8. Names
// are kept by their text and their folder, so the windows and the work rows
// pass them on as plain text, and the same text in another folder keeps its
// own spelling.
class FTP_ServerNames {
public:
    // An entry listed in folder, from a line that came in ISO 8859-1.
    void Learn(QStringView folder, QStringView name);
    // Each folder of a path the server gave ("257") in ISO 8859-1.
    void LearnPath(QStringView path);
    // A name or path, relative to folder (the server's current one) unless it
    // starts with "/", as the server spells it, part by part.
    QByteArray Encode(QStringView path, QStringView folder) const;

private:
    // The paths whose last part came in ISO 8859-1.
    QSet<QString> latin1_;
};
