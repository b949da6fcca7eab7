#pragma once

#include <QString>
#include <QUrl>

namespace tw {
class WindowBase;
}

// Hands a web address to the system's browser. When no browser takes it, a
// short alert says so and shows the address, to copy by hand, with no beep.
// Every link, menu command and button that opens a page goes through here.
void Interface_OpenUrl(const QUrl& url);

// The caution alert of something the system did not open (a link, a
// downloaded file or folder): what was not done, and what it was, to copy.
void Interface_TellNotOpened(const QString& text, const QString& what, tw::WindowBase* parent = nullptr);
