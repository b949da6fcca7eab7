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

// The server's own bytes for the names it showed: a name that came as ISO
// 8859-1 goes back in the bytes it came in, every other name as UTF-8. Names
// are kept by their text, so the windows and the work rows pass them on as
// plain text; the same text listed both ways is sent as the one learned.
class FTP_ServerNames {
public:
    // A name the server gave in ISO 8859-1 bytes.
    void Learn(const QString& name);
    // Each part between "/" of a path the server gave in ISO 8859-1 bytes.
    void LearnPath(QStringView path);
    // A name or path as the server spells it, part by part.
    QByteArray Encode(QStringView path) const;

private:
    QSet<QString> latin1_;
};
