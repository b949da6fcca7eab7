/*
 * Binds a lambda to each event listed in "engine/ftp_events.inc"; the lambda turns the arguments
 * into text, stores them through add() and returns a preset answer. The RecordedText overloads
 * decide how each argument type reads, and the Answer specializations choose the answer by the
 * event's result type alone. The query methods then work from records_, in order of arrival, while
 * sentLogCopies() returns the separately kept raw commands.
 */
#include "recording_handler.h"

#include <algorithm>

namespace twtest {

namespace {
QString Escaped(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

// An event's argument as the record shows it.
QString RecordedText(const QString& text)
{
    return text;
}
QString RecordedText(qint64 number)
{
    return QString::number(number);
}
// Tests match these words in the joined lines, as in "| false" for a failed transfer.
QString RecordedText(bool flag)
{
    return QString::fromLatin1(flag ? "true" : "false");
}
QString RecordedText(const tw::FolderItem& file)
{
    return file.IsNull() ? QStringLiteral("<none>") : file.NativePath();
}
QString RecordedText(const FTP_Window& window)
{
    return window.IsNull() ? QStringLiteral("<none>") : QStringLiteral("<window>");
}
QString RecordedText(const FTP_ServerPtr& server)
{
    return server ? server->Name : QStringLiteral("<none>");
}
QString RecordedText(const QStringList& lines)
{
    return lines.join(u'\n');
}
QString RecordedText(const FTP_DirectoryItemPtr& item)
{
    return item ? item->Name : QStringLiteral("<none>");
}

// Overload resolution picks the text form for each argument, and the braces keep the arguments'
// order. An event without arguments gives an empty list.
template <class... Arguments>
QStringList RecordedTexts(const Arguments&... arguments)
{
    return {RecordedText(arguments)...};
}
} // namespace

// The specializations have to stand before the constructor, whose lambdas would otherwise
// instantiate the undefined primary template.
template <>
void RecordingHandler::Answer<void>() const
{
}
template <>
FTP_OverwriteAnswer RecordingHandler::Answer<FTP_OverwriteAnswer>() const
{
    return FTP_OverwriteAnswerFromNumber(overwriteAnswer);
}
template <>
bool RecordingHandler::Answer<bool>() const
{
    return renameAnswer;
}
template <>
QString RecordingHandler::Answer<QString>() const
{
    return transferTypeAnswer;
}
template <>
FTP_Window RecordingHandler::Answer<FTP_Window>() const
{
    return {};
}

RecordingHandler::RecordingHandler()
{
// Arguments brings its own parentheses, so it completes the call to RecordedTexts. The answer is
// read after add() returns, so onEvent can still change the answer to the very event it is
// handling.
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments)                                                 \
    Name.Bind([this] Parameters {                                                                          \
        add(FTP_Event::Name, RecordedTexts Arguments);                                                     \
        return Answer<Result>();                                                                           \
    });
#include "engine/ftp_events.inc"
}

void RecordingHandler::add(FTP_Event event, QStringList args)
{
    // Taken before the loop below escapes CR and LF.
    if (event == FTP_Event::CommandSent)
        rawSent_.append(args.constFirst());
    for (QString& a : args)
        a = Escaped(a);
    records_.append({event, args});
    if (onEvent) {
        // A copy, because onEvent may cause further events or call clear(), either of which can
        // invalidate a reference into records_.
        const Record record = records_.constLast();
        onEvent(record);
    }
}

QStringList RecordingHandler::lines() const
{
    QStringList out;
    for (const Record& r : records_)
        out.append(r.args.isEmpty()
                ? FTP_EventName(r.event)
                : FTP_EventName(r.event) + QStringLiteral(": ") + r.args.join(QStringLiteral(" | ")));
    return out;
}

QStringList RecordingHandler::lines(const QList<FTP_Event>& only) const
{
    QStringList out;
    // lines() yields one text per record, so index i means the same event in both lists.
    const QStringList all = lines();
    for (int i = 0; i < records_.size(); ++i) {
        if (only.contains(records_.at(i).event))
            out.append(all.at(i));
    }
    return out;
}

QStringList RecordingHandler::linesExcept(const QList<FTP_Event>& skip) const
{
    QStringList out;
    const QStringList all = lines();
    for (int i = 0; i < records_.size(); ++i) {
        if (!skip.contains(records_.at(i).event))
            out.append(all.at(i));
    }
    return out;
}

int RecordingHandler::count(FTP_Event event) const
{
    return int(std::count_if(records_.begin(), records_.end(), [event](const Record& r) { return r.event == event; }));
}

QStringList RecordingHandler::sentLogCopies() const
{
    // clear() leaves this list alone, so commands sent before it are still included.
    return rawSent_;
}

QString RecordingHandler::lastArgs(FTP_Event event) const
{
    // Searched from the end for the latest match. An empty result can also mean an event without
    // arguments; count() tells the two apart.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->event == event)
            return it->args.join(QStringLiteral(" | "));
    }
    return {};
}

} // namespace twtest
