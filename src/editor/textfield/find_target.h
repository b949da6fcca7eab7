#pragma once

class cFindSettings;

// The window whose text a find window searches: the editor window.
class FindTarget {
public:
    virtual ~FindTarget() = default;
    // Selects the next (or, previous true, the previous) occurrence the
    // request names, or replaces them all for a replace-all request.
    virtual void Document_Find(cFindSettings& settings, bool previous) = 0;
};
