/*
 * Picks a syntax mode for a file extension in a fixed order: first the extensions that yield no
 * mode, then one exception that depends on who asks, then a table with plain text as its fallback.
 * The table is written by mode but turned once into a hash keyed by extension. Lookups lower their
 * argument, so entries must be written in lowercase.
 */
#include "kits/graffiti/text_editor_modes.h"

#include "kits/graffiti/graffiti_modes.h"

#include <QHash>
#include <QStringList>

namespace {

using kits::GraffitiMode;

// Used only while the hash is built; lookups never see the rows.
struct TextEditorModeRow {
    GraffitiMode mode;
    QStringList extensions;
};

// Extensions listed without a mode keep the previous one.
const QStringList kTextEditorModeKeptFor{
    "ajx", "am", "asa", "awk", "bash", "cc", "cdf", "cf", "cnf", "cp", "ctl", "diz", "file", "forward",
    "hpp", "htc", "htx", "in", "inc", "ink", "l", "lasso", "m", "m3u", "m4", "m4a", "mak", "map",
    "model", "msg", "nsi", "p", "pas", "patch", "pix", "pm", "po", "ps", "qmail", "rb", "rbl", "rbw",
    "reg", "session", "setup", "stm", "style", "svg", "tcl", "threads", "tmpl", "tpl", "ubb", "xrc", "y"};

const QHash<QString, int>& textEditorModeTable()
{
    // Built on the first call and constant afterwards, so later calls only read it.
    static const QHash<QString, int> table = [] {
        const TextEditorModeRow rows[] = {
            {GraffitiMode::c_cpp, {"c", "cpp", "h", "hh"}},
            {GraffitiMode::coldfusion, {"cfm"}},
            {GraffitiMode::css, {"css"}},
            {GraffitiMode::html, {"dhtml", "hta", "htm", "html", "htt", "shtm", "shtml"}},
            {GraffitiMode::java, {"java"}},
            {GraffitiMode::javascript, {"js"}},
            {GraffitiMode::jsp, {"jsp"}},
            {GraffitiMode::perl, {"cgi", "perl", "pl"}},
            {GraffitiMode::php, {"php", "php2", "php3", "php4", "php5", "php6", "phtml"}},
            {GraffitiMode::python, {"py"}},
            {GraffitiMode::ruby, {"ruby"}},
            {GraffitiMode::sh, {"sh", "ssh"}},
            {GraffitiMode::sql, {"sql"}},
            {GraffitiMode::text, {"asc", "bak", "bat", "cfg", "conf", "csv", "dat", "grp", "hqx", "htaccess",
                                  "htpasswd", "info", "ini", "log", "logfile", "nfo", "old", "pwd", "readme",
                                  "rtf", "text", "txt", "uu", "uue"}},
            {GraffitiMode::vbscript, {"asp", "aspx", "vbs"}},
            {GraffitiMode::xml, {"rss", "xhtml", "xml", "xsl"}},
        };
        QHash<QString, int> byExtension;
        for (const TextEditorModeRow& row : rows) {
            // The row for c_cpp becomes four entries with the same number. An extension put in two
            // rows would take the mode of the later one, since insert replaces.
            for (const QString& extension : row.extensions)
                byExtension.insert(extension, int(row.mode));
        }
        return byExtension;
    }();
    return table;
}

} // namespace

std::optional<int> TextEditorModeForExtension(const QString& extension, TextEditorModeUser user)
{
    const QString key = extension.toLower();
    // Must come before the table: "hpp" is not in it and would come back as plain text instead of
    // no mode.
    if (kTextEditorModeKeptFor.contains(key))
        return std::nullopt;
    // The table lists htaccess as text, so the editor window's exception has to be decided first;
    // the pane falls through to the table.
    if (user == TextEditorModeUser::EditorWindow && key == u"htaccess")
        return int(GraffitiMode::apacheconf);
    // The explicit default matters: without it a missing key would give 0, which is whatever mode
    // has that number.
    return textEditorModeTable().value(key, int(GraffitiMode::text));
}
