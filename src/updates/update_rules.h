#pragma once

#include <QString>

// The update check's rules on texts, free of any request or window.

// A version as major, minor and patch numbers.
struct UpdateVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;
};

// The service's version reply: the leading number of each of the first three
// fields split at "." (0 for a missing field or one without a number).
UpdateVersion UpdateVersion_Parse(const QString& reply);

// A newer version than the running one; never when either major number is 0.
bool UpdateVersion_IsNewer(const UpdateVersion& running, const UpdateVersion& remote);

// "1.5.3".
QString UpdateVersion_Text(const UpdateVersion& version);

// Begins with "http://" or "https://", in any letter case.
bool UpdateUrl_IsValid(const QString& url);

// A first "http://" (any case) becomes "https://"; a text that is no URL
// gets "https://" in front; anything else is kept.
QString UpdateUrl_Normalise(const QString& url);

// A location or redirect target to fetch: "http://" is asked for over https.
QString UpdateUrl_Secure(const QString& url);

// The version query and the download-location query on the service at base
// ("https://host[:port]").
QString UpdateUrl_VersionQuery(const QString& base, const QString& sku);
QString UpdateUrl_LocationQuery(const QString& base, const QString& sku, const QString& language);

// The installer's file name from its location: what follows the last "/",
// control characters left out; none for "." and "..".
QString UpdateFile_SuggestedName(const QString& location);

// A reply that tells of no answer: "ERROR" in any case, a blank body, or a
// status outside 200 to 299 (a redirect that was not followed among them).
bool UpdateReply_IsError(int status, const QString& body);

// The link of a redirect page: inside its "<BODY>", the first
// '<A HREF="...">' (markers in any case); "" when there is none.
QString UpdateRedirect_BodyLink(const QString& body);

// The contact-error alert's explanation: "Error #" and the number.
QString UpdateError_Explanation(int error);
