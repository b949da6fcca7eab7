/*
 * Builds the version text from left to right out of the version numbers and the current language's
 * code.
 */
#include "common/version_text.h"

#include "common/texts/localized_texts.h"

QString Version_GetAppVersionString(const AppVersionNumbers& version)
{
    QString text = QString::number(version.MajorVersion) + u'.' + QString::number(version.MinorVersion);
    // Major and minor are written even when 0, the bug number only above 0: 1, 5, 0 gives "1.5".
    if (version.BugVersion > 0)
        text += u'.' + QString::number(version.BugVersion);
    // Code 3 and any unknown code add no letter. With 1, 5, 3, stage 2, language "US" and
    // non-release 16 the result is "1.5.3b-US (16)".
    switch (version.StageCode) {
    case 0:
        text += u'd';
        break;
    case 1:
        text += u'a';
        break;
    case 2:
        text += u'b';
        break;
    default:
        break;
    }
    const QString language = Version::kLanguageCode();
    if (!language.isEmpty())
        text += u'-' + language;
    if (version.NonReleaseVersion > 0)
        text += QStringLiteral(" (") + QString::number(version.NonReleaseVersion) + u')';
    return text;
}
