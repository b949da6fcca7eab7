#pragma once

namespace tw {

// Whether the system draws its dark appearance. Qt 6.4 has no colour-scheme
// query, and the desktop may say dark while Qt draws light: what a picture
// must contrast with is the application's palette, so dark is a Window colour
// darker than its WindowText.
class Appearance {
public:
    virtual ~Appearance() = default;
    virtual bool IsDarkMode() const = 0;

    static Appearance& Production();
};

Appearance& SystemAppearance();

} // namespace tw
