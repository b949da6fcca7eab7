/*
 * Supplies the ticket token through a replaceable service and checks its form. Reading the token
 * does not check it, so the two calls belong together.
 */
#include "support/ticket/support_ticket_token.h"

#include "framework/core/services.h"

#include <algorithm>

namespace {

constexpr qsizetype kTokenLength = 26;

class BuildTicketToken final : public SupportTicketToken {
public:
    QString Value() const override { return QStringLiteral(TW_SUPPORT_TICKET_TOKEN); }
};

bool tokenCharacter(QChar c)
{
    // Plain ASCII ranges, because QChar::isLetterOrNumber would also take letters and digits of
    // other scripts.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'!' ||
           u == u'*';
}

} // namespace

SupportTicketToken& SupportTicketToken::Production()
{
    static BuildTicketToken token;
    return token;
}

QString Support_TicketToken()
{
    return tw::Services::Get<SupportTicketToken>().Value();
}

bool Support_TicketTokenIsValid(const QString& token)
{
    // The length test refuses an empty token, which all_of alone would pass.
    return token.size() == kTokenLength && std::all_of(token.cbegin(), token.cend(), tokenCharacter);
}
