/*
 * Expands one event list into both the name table and the bound check, so a name's place in the
 * table equals its enum value and a lookup by name can walk the numbers.
 */
#include "engine/ftp_interface_handler.h"

#include <array>

QString FTP_EventName(FTP_Event event)
{
    static const std::array<QString, FTP_EventCount> names = {
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments) QStringLiteral(#Name),
#include "engine/ftp_events.inc"
    };
    // A number outside the list throws here instead of reading past the table.
    return names.at(std::size_t(event));
}

bool FTP_InterfaceHandler::IsBound(FTP_Event event) const
{
    switch (event) {
#define TW_FTP_EVENT(Name, Result, Parameters, Arguments)                                                 \
    case FTP_Event::Name:                                                                                  \
        return Name.IsBound();
#include "engine/ftp_events.inc"
    }
    return false;
}

bool FTP_InterfaceHandler::IsEventImplemented(const QString& name) const
{
    for (int i = 0; i < FTP_EventCount; ++i) {
        const FTP_Event event = FTP_Event(i);
        if (FTP_EventName(event).compare(name, Qt::CaseInsensitive) == 0)
            return IsBound(event);
    }
    return false;
}
