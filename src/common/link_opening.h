#pragma once

#include <QUrl>

// Hands a web address to the system's browser. When no browser takes it, a
// short alert says so and shows the address, to copy by hand, with no beep.
// Every link, menu command and button that opens a page goes through here.
void Interface_OpenUrl(const QUrl& url);
