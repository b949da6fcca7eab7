/*
 * Checks two lookups of the editor kit, from file extension to mode number and from theme name to
 * theme number, against lists written out here. The _data slots turn these lists into rows, and
 * the slot of the same name looks each row up. Both lookups return an optional, and the tests turn
 * a missing value into -1 so that it fits a number column. For extensions, no value means that the
 * mode is kept, which differs from an unlisted extension, for which 127 comes back.
 */
#include "kits/graffiti/text_editor_themes.h"
#include "kits/graffiti/text_editor_modes.h"

#include <QtTest>

#include "support/test_main.h"

namespace {

// -1: the mode is kept; the pane's modes, where the editor window's differ.
struct EditorTablesModeRow {
    int mode;
    // Extensions separated by single blanks, in lower case and without a dot.
    const char* extensions;
};

// Where a list runs over several literals, each but the last must end in a blank: without it "rtf"
// and "text" would join into one extension.
const EditorTablesModeRow kEditorTablesModes[] = {
    {4, "htaccess"},
    {11, "c cpp h hh"},
    {17, "cfm"},
    {19, "css"},
    {49, "dhtml hta htm html htt shtm shtml"},
    {56, "java"},
    {57, "js"},
    {60, "jsp"},
    {91, "cgi perl pl"},
    {93, "php php2 php3 php4 php5 php6 phtml"},
    {100, "py"},
    {106, "ruby"},
    {113, "sh ssh"},
    {119, "sql"},
    {127, "asc bak bat cfg conf csv dat grp hqx htpasswd info ini log logfile nfo old pwd readme rtf "
          "text txt uu uue"},
    {134, "asp aspx vbs"},
    {139, "rss xhtml xml xsl"},
    {-1, "ajx am asa awk bash cc cdf cf cnf cp ctl diz file forward hpp htc htx in inc ink l lasso m m3u m4 m4a "
         "mak map model msg nsi p pas patch pix pm po ps qmail rb rbl rbw reg session setup stm style svg tcl "
         "threads tmpl tpl ubb xrc y"},
};

} // namespace

class TestTextEditorTables : public QObject {
    Q_OBJECT

private slots:
    void everyListedExtensionHasItsMode_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("paneMode");
        int count = 0;
        for (const EditorTablesModeRow& row : kEditorTablesModes) {
            // The pane shows .htaccess files as plain text.
            const int paneMode = row.mode == 4 ? 127 : row.mode;
            for (const QString& extension : QString::fromLatin1(row.extensions).split(u' ')) {
                // Each extension gives two rows, as written and in upper case, because case must
                // not matter.
                QTest::newRow(qPrintable(extension)) << extension << row.mode << paneMode;
                QTest::newRow(qPrintable(extension.toUpper())) << extension.toUpper() << row.mode << paneMode;
                ++count;
            }
        }
        // Counts extensions, not rows, so 117 stands for 234 rows. Two extensions run together or
        // one dropped by mistake would show here.
        QCOMPARE(count, 117);
    }
    void everyListedExtensionHasItsMode()
    {
        QFETCH(QString, extension);
        QFETCH(int, mode);
        QFETCH(int, paneMode);
        // A row with -1 passes only when the lookup returns no value, and not when it falls back
        // to 127.
        QCOMPARE(TextEditorModeForExtension(extension, TextEditorModeUser::EditorWindow).value_or(-1), mode);
        QCOMPARE(TextEditorModeForExtension(extension, TextEditorModeUser::InlinePane).value_or(-1), paneMode);
    }

    void otherExtensionsArePlainText_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::newRow("empty") << QString();
        QTest::newRow("unlisted") << u"md"_qs;
        // This row and the next show that the whole extension must match, not just its start; the
        // blank after them shows that nothing is trimmed.
        QTest::newRow("a listed one's beginning") << u"ph"_qs;
        QTest::newRow("a listed one with more") << u"html5"_qs;
        QTest::newRow("a blank") << u" php"_qs;
        QTest::newRow("gz") << u"gz"_qs;
        QTest::newRow("a user's go") << u"go"_qs;
    }
    void otherExtensionsArePlainText()
    {
        QFETCH(QString, extension);
        // Compared as an optional, so that a lookup without a value fails too.
        for (const TextEditorModeUser user : {TextEditorModeUser::EditorWindow, TextEditorModeUser::InlinePane})
            QCOMPARE(TextEditorModeForExtension(extension, user), std::optional<int>(127));
    }

    void themeNamesHaveTheirNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("theme");
        // A name's position is its number, from Ambiance at 0 to XCode at 33; a name put in or
        // taken out shifts all those after it.
        const QStringList names{
            "Ambiance", "Chaos", "Chrome", "Clouds", "CloudsMidnight", "Cobalt", "CrimsonEditor", "Dawn",
            "Dreamweaver", "Eclipse", "GitHub", "IdleFingers", "iPlastic", "Katzenmilch", "KRTheme", "Kuroir",
            "Merbivore", "MerbivoreSoft", "MonoIndustrial", "Monokai", "PastelOnDark", "SolarizedDark",
            "SolarizedLight", "SQLServer", "Terminal", "TextMate", "Tomorrow", "TomorrowNight",
            "TomorrowNightBlue", "TomorrowNightBright", "TomorrowNightEighties", "Twilight", "VibrantInk", "XCode"};
        for (int theme = 0; theme < names.size(); ++theme)
            QTest::newRow(qPrintable(names[theme])) << names[theme] << theme;
        // Case is ignored, but blanks and underscores are not, so the spellings further down find
        // nothing.
        QTest::newRow("vibrantink") << u"vibrantink"_qs << 32;
        QTest::newRow("XCODE") << u"XCODE"_qs << 33;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("Vibrant Ink") << u"Vibrant Ink"_qs << -1;
        QTest::newRow("vibrant_ink") << u"vibrant_ink"_qs << -1;
        QTest::newRow("trailing blank") << u"Monokai "_qs << -1;
    }
    void themeNamesHaveTheirNumbers()
    {
        QFETCH(QString, name);
        QFETCH(int, theme);
        QCOMPARE(TextEditorThemeForName(name).value_or(-1), theme);
        // Also checks the way back from number to name. Unknown names are left out, because -1
        // turned into an unsigned index would be far out of range.
        if (theme != -1)
            QCOMPARE(name.compare(TextEditorThemeNames().at(std::size_t(theme)), Qt::CaseInsensitive), 0);
    }
};

TW_TEST_APPLESS_MAIN(TestTextEditorTables)
#include "tst_text_editor_tables.moc"
