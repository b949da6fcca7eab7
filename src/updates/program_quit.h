#pragma once

// How the update check ends the program once the installer is saved: the
// application's quit in the program, observed by tests instead.
class ProgramQuit {
public:
    virtual ~ProgramQuit() = default;
    // Closes every window that agrees and ends the loop; false when one refused.
    virtual bool Quit() = 0;

    static ProgramQuit& Production();
};
