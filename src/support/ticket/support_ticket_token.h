#pragma once

#include <QString>

// The access token that names the program to the ticket service: a setting
// of the build (TW_SUPPORT_TICKET_TOKEN), empty unless the build sets one.
// It is sent as a ticket's field "token" and nowhere else: never shown,
// logged or stored. Tests install their own in its place.
class SupportTicketToken {
public:
    virtual ~SupportTicketToken() = default;
    virtual QString Value() const = 0;

    static SupportTicketToken& Production();
};

// The token of the build, or the one a test installed.
QString Support_TicketToken();

// A token the service can take: 26 characters, each an ASCII letter, a
// digit, "!" or "*".
bool Support_TicketTokenIsValid(const QString& token);
