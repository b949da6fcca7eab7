#pragma once

#include "framework/net/site_moves.h"

#include <QUrl>

class QWebEngineProfile;

namespace kits {

// The one web profile of the program's HTML views: off the record (no
// cookies, cache or storage on disk), scripts and the other page powers off,
// and every request refused except data: and https to a site that a live
// view was given. Made with the first view and kept until the application
// ends, so it outlives every page.
QWebEngineProfile& HTMLViewer_Profile();

// The site a view may reach; each allowance is given back once by its view.
void HTMLViewer_AllowSite(const tw::HttpsSite& site);
void HTMLViewer_ForgetSite(const tw::HttpsSite& site);

// A local file a view shows as its page: the only file: address let through,
// until its view gives it back.
void HTMLViewer_AllowFile(const QUrl& file);
void HTMLViewer_ForgetFile(const QUrl& file);

} // namespace kits
