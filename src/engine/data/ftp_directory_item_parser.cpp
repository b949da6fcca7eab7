#include "engine/data/ftp_directory_item_parser.h"

#include "framework/core/clock.h"

FTP_DirectoryItemPtr FTP_DirectoryItemParser::Parse(const QString& line) const
{
    return Parse(line, tw::Clock_Now());
}

// The line is taken as it is, untrimmed: blanks at the end belong to the name.
FTP_DirectoryItemPtr FTP_DirectoryItemParser::Parse(const QString& line, const QDateTime& now) const
{
    return Parse(QStringView(line), now);
}

FTP_DirectoryItemPtr FTP_DirectoryItemParser::Parse(QStringView line, const QDateTime& now) const
{
    if (!line.isEmpty() && line.front() >= u'0' && line.front() <= u'9')
        return Parse_MSDOS(line, now);
    return Parse_Unix(line, now);
}

namespace {
// Short texts compared in place: the exact code units, as == compares them.
// A loop beats a call for the few letters of an owner or a permission.
bool SameText(const QString& kept, QStringView text)
{
    if (kept.size() != text.size())
        return false;
    const QChar* a = kept.constData();
    const QChar* b = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}
} // namespace

const QString& FTP_DirectoryItemParser::SharedTexts::Of(QStringView text)
{
    // The text of the line before is the likeliest.
    if (SameText(texts_[last_], text))
        return texts_[last_];
    for (int i = 0; i < kKept; ++i) {
        if (SameText(texts_[i], text)) {
            last_ = i;
            return texts_[i];
        }
    }
    last_ = next_;
    next_ = (next_ + 1) % kKept;
    texts_[last_] = text.toString();
    return texts_[last_];
}
