/*
 * Turns the raw figures of a transfer into a long text, a short text and a percentage. The process
 * type or the task picks a template, the item's name and its place in the job are filled in, and
 * the speed is added at the end. The short text leaves out the place and the amounts. Nothing is
 * kept between calls, so each text depends only on the figures passed in.
 */
#include "mainwindow/shell/transfer_progress_text.h"

#include "common/number_format.h"
#include "common/texts/localized_texts.h"

#include <cmath>

namespace {

constexpr double kProgressTextKiloByte = 1024.0;
constexpr double kProgressTextMegaByte = 1048576.0;

// Replaces one occurrence only, so a "%1" inside a file's own name is not filled in again. Text
// without the mark comes back unchanged.
QString progressText_ReplaceFirst(QString text, QStringView what, const QString& with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

// KB below one megabyte, MB from there; no bytes or gigabytes.
QString progressText_Amount(qint64 bytes)
{
    // The constants are doubles, so the division keeps its fraction: 524288 bytes give 0.5 and are
    // shown as 512 KB, while 1572864 bytes give 1.5 and are shown in MB.
    if (bytes / kProgressTextMegaByte < 1.0)
        return Number_Format(bytes / kProgressTextKiloByte, u"###,###") + u' ' + GenericStrings::kKBytes();
    return Number_Format(bytes / kProgressTextMegaByte, u"###,###.0") + u' ' + GenericStrings::kMBytes();
}

QString progressText_Speed(double bytesPerSecond)
{
    QString number;
    QString unit;
    // The limits are exclusive here: exactly 1024 bytes per second is still shown in bytes, while
    // an amount of exactly one megabyte already counts as MB.
    if (bytesPerSecond > kProgressTextMegaByte) {
        number = Number_Format(bytesPerSecond / kProgressTextMegaByte, u"###,###.0");
        unit = GenericStrings::kMBytes();
    } else if (bytesPerSecond > kProgressTextKiloByte) {
        number = Number_Format(bytesPerSecond / kProgressTextKiloByte, u"###,###");
        unit = GenericStrings::kKBytes();
    } else {
        number = Number_Format(bytesPerSecond, u"###,###");
        unit = GenericStrings::kBytes();
    }
    return u'(' + number + u' ' + unit + QStringLiteral("/s)");
}

QString progressText_Template(qint64 processType, const QString& task)
{
    // The process type goes before the task: with types 1 to 4 the task is not looked at.
    switch (processType) {
    case 1:
        return kStatus::kStatus_OpeningFile();
    case 2:
        return kStatus::kStatus_DuplicatingFile();
    case 3:
        return kStatus::kStatus_MovingFile();
    case 4:
        return kStatus::kStatus_CopyingFile();
    default:
        break;
    }
    if (task == u"STOR")
        return kStatus::kStatus_UploadingFile();
    if (task == u"RETR")
        return kStatus::kStatus_DownloadingFile();
    // With an empty template the replacements find nothing, and the texts hold only the figures.
    return {};
}

} // namespace

TransferProgressText TransferProgress_Describe(const TransferProgressFigures& figures)
{
    TransferProgressText text;
    // Rounded up, so 1 byte of 1000 already gives 1 percent, and 995 of 1000 give 100. A size of
    // zero or less is kept out of the division.
    if (figures.itemSize > 0)
        text.percent = qint64(std::ceil(double(figures.total) / double(figures.itemSize) * 100.0));
    // An event in the same tick as the file's start has no speed yet.
    const double speed = figures.elapsedSeconds > 0 ? figures.total / figures.elapsedSeconds : 0.0;

    // Item 3 of 12 gives "3/12 ", with the space that parts it from the name; a single item gets
    // no counter.
    const QString counter = figures.count > 1 ? Number_Format(figures.position, u"###,###,###") + u'/'
                                                    + Number_Format(figures.count, u"###,###,###") + u' '
                                              : QString();
    const QString verb = progressText_Template(figures.processType, figures.task);
    if (!figures.itemName.isEmpty()) {
        // The counter goes in front of the opening quote, then the name goes between the quotes:
        // '%1' becomes 3/12 '%1' and then 3/12 'a.txt'. The other order would lose the mark the
        // counter is placed by.
        text.longText = progressText_ReplaceFirst(progressText_ReplaceFirst(verb, u"'%1'", counter + QStringLiteral("'%1'")),
                                                  u"%1", figures.itemName);
        text.shortText = progressText_ReplaceFirst(verb, u"%1", figures.itemName);
    } else {
        // Without a name the quotes go as well, so the general word for a file does not look like
        // a name.
        text.longText = progressText_ReplaceFirst(progressText_ReplaceFirst(verb, u"'%1'", counter + QStringLiteral("%1")),
                                                  u"%1", GenericStrings::kFile());
        text.shortText = progressText_ReplaceFirst(verb, u"'%1'", GenericStrings::kFile());
    }
    text.longText += QStringLiteral(", ") + progressText_Amount(figures.total) + u'/' + progressText_Amount(figures.itemSize);
    const QString speedText = u' ' + progressText_Speed(speed);
    text.longText += speedText;
    text.shortText += speedText;
    return text;
}
