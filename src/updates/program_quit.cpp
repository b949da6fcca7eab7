/*
 * Puts the application's own quit behind the ProgramQuit interface, as one object that every
 * caller of Production shares.
 */
#include "updates/program_quit.h"

#include "framework/gui/application.h"

namespace {

class ApplicationQuit final : public ProgramQuit {
public:
    bool Quit() override { return tw::Application::Quit(); }
};

} // namespace

ProgramQuit& ProgramQuit::Production()
{
    // Made at the first call and kept until the program exits, so the returned reference stays
    // valid.
    static ApplicationQuit quit;
    return quit;
}
