#pragma once

namespace tw {
class WindowBase;
}

// The shared windows the main toolbar's Help and Preferences buttons show,
// from the layers above. The composition root installs the program's
// (Services); the stand-in has neither, so the buttons open nothing.
class ToolbarWindowSource {
public:
    virtual ~ToolbarWindowSource() = default;
    // The single knowledge-base window; none when there is none.
    virtual tw::WindowBase* KnowledgeBaseInstance() = 0;
    // The single preferences window, shown modally; none when there is none.
    virtual tw::WindowBase* PreferencesInstance() = 0;

    static ToolbarWindowSource& Production();
};
