/*
 * Builds real control connections behind the EngineFactory interface, which callers reach through
 * Engine().
 */
#include "engine/engine_factory.h"

#include "engine/ftp_command_socket.h"
#include "framework/core/services.h"

namespace {

class CommandSocketFactory final : public EngineFactory {
public:
    QSharedPointer<FTP_CommandSocket> Create(const QSharedPointer<FTP_InterfaceHandler>& listener,
                                             const FTP_ServerPtr& server, qint64 row) override
    {
        // No QObject parent is passed, so the shared pointers alone own the connection.
        return QSharedPointer<FTP_CommandSocket>::create(listener, server, row);
    }
};

} // namespace

EngineFactory& EngineFactory::Production()
{
    // Built on the first call and kept until exit.
    static CommandSocketFactory factory;
    return factory;
}

EngineFactory& Engine()
{
    return tw::Services::Get<EngineFactory>();
}
