/*
 * Hands out one shared source, built at the first call, whose two windows are both null.
 */
#include "mainwindow/servers/toolbar_window_source.h"

namespace {

class NoToolbarWindows final : public ToolbarWindowSource {
public:
    tw::WindowBase* KnowledgeBaseInstance() override { return nullptr; }
    tw::WindowBase* PreferencesInstance() override { return nullptr; }
};

} // namespace

ToolbarWindowSource& ToolbarWindowSource::Production()
{
    static NoToolbarWindows none;
    return none;
}
