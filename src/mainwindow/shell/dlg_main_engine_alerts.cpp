/*
 * Shows the alerts raised by engine handlers and shortens long lists to fit in them. A list alert
 * first writes its message and all items, uncut, to the log of the sender's connection, then shows
 * the shortened list through the plain alert. What the dialog leaves out can therefore still be
 * read in the log.
 */
#include "mainwindow/shell/dlg_main_engine_alerts.h"

#include "common/message_dialog.h"
#include "common/number_format.h"
#include "common/texts/localized_texts.h"
#include "common/texts/placeholders.h"
#include "mainwindow/layout/dlg_main.h"

#include <QRegularExpression>

void EngineEvents_Alert(tw::WindowBase* parent, AlertIcon icon, const QString& message,
                        const QString& explanation)
{
    // The title says what the icon shows: a caution is no error.
    const QString title = icon == AlertIcon::Stop ? GenericStrings::kError() : GenericStrings::kCaution();
    Interface_ShowMessageDialog(icon, title, message, explanation, kStandardButtons::kOkBtn(),
                                QString(), QString(), false, false, parent, true);
}

QString EngineEvents_ListedItems(const QStringList& items)
{
    // A run of breaks becomes one space, so "a\r\n\r\nb" is shown as "a b" and an item never takes
    // two lines.
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    QStringList shown;
    // first() must not be asked for more items than there are, hence the minimum.
    for (const QString& item : items.first(std::min(items.size(), kEngineAlertShownItems))) {
        QString line = QString(item).replace(lineBreaks, QStringLiteral(" "));
        // A line of 130 characters keeps 119 and gains the ellipsis, which makes exactly 120.
        if (line.size() > kEngineAlertItemLength)
            line = line.left(kEngineAlertItemLength - 1) + u'…';
        shown.append(line);
    }
    // Counted before the closing line is appended: 12 items show 10 and report 2 more, while
    // exactly 10 add no line.
    if (const qsizetype more = items.size() - shown.size(); more > 0)
        shown.append(tw::Fill(kErrors::kError_MoreItems(), Number_Format(double(more), u"###,###,###")));
    return shown.join(u'\n');
}

void Dlg_Main::EngineEvents_ListAlert(FTP_InterfaceHandler* sender, AlertIcon icon, const QString& message,
                                      const QStringList& items)
{
    Interface_UpdateLog(message + u'\n' + items.join(u'\n') + u'\n', QString(), false,
                        FTP_SenderConnection(sender).get());
    EngineEvents_Alert(this, icon, message, EngineEvents_ListedItems(items));
}
