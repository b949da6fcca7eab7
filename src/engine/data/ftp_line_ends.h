#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Text-mode line ends, converted block by block: every CR LF, lone CR and
// lone LF becomes the given line end. The converter remembers a CR that ends
// a block, so a CR LF split between two blocks still gives one line end.
class FTP_LineEndConverter {
public:
    explicit FTP_LineEndConverter(QByteArray lineEnd);

    QByteArray Convert(QByteArrayView block);
    // Forgets a CR carried over from the last block; for the next transfer.
    void Restart();

    // What a text-mode upload sends.
    static QByteArray Network();
    // What a text-mode download writes: this system's own line end.
    static QByteArray Local();

private:
    QByteArray lineEnd_;
    bool afterCr_ = false;
};
