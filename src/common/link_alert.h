#pragma once

#include <QUrl>

// The short alert of a link the user clicked in a page that no web browser
// took: the link, to copy by hand, and no beep.
void Interface_ShowLinkNotOpened(const QUrl& url);
