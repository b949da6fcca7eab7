#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace tw {

// Runs the desktop's browser starter (xdg-open) for url as a process of its
// own session, never stopped by this program, and watches how it ends: it
// exits with a failure when it finds no browser, or runs as long as the
// browser it started in the foreground. failed runs on a failure, at once
// when the starter cannot be run at all. False when there is no starter on
// the path, so the caller may use another way.
bool BrowserStarter_Open(const QUrl& url, const std::function<void()>& failed);

} // namespace tw
