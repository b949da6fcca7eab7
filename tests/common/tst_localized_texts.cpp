/*
 * Pins the table of text constants and the way a text finds its translation. The first tests walk
 * the modules and check counts, keys and wording; the later ones install a small French table and
 * ask for texts with and without a language code. Installed translations and the current language
 * are shared by the whole process, so cleanup() takes both back after each test. Without that, a
 * test that expects English could get French.
 */
#include "common/texts/localized_string.h"
#include "common/texts/localized_texts.h"
#include "common/texts/text_modules.h"

#include <QSet>
#include <QtTest>

#include "support/test_main.h"

class TestLocalizedTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // This runs even after tests that installed nothing or removed FR themselves, so removing
        // an absent language has to be harmless.
        tw::Translations_Remove(QStringLiteral("FR"));
        tw::Translations_SetCurrentLanguage({});
    }

    void constantsPerModule_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("count");
        // These 20 counts add up to the 396 checked in everyKeyIsUniqueAndNamesItsModule. A new
        // constant changes its module's count and that total; a new module also needs a row here
        // and changes the number of modules there.
        const std::pair<const char*, int> expected[] = {
            {"kStandardButtons", 52}, {"StandardMenus", 31}, {"SpecificMenus", 4}, {"GenericStrings", 70},
            {"GenericStatus", 7},     {"GenericMenus", 10},  {"GenericLabels", 6}, {"GenericErrors", 12},
            {"Dates", 12},            {"Multilingua", 28},   {"kGenericAlerts", 23}, {"kCheckForUpdates", 20},
            {"kErrors", 38},          {"kAlerts", 41},       {"kStatus", 23},      {"kMenus", 9},
            {"Version", 2},           {"Internal", 1},       {"Dlg_Tickets", 2},
            {"Dlg_NewTicket", 5},
        };
        for (const auto& [module, count] : expected)
            QTest::newRow(module) << QString::fromLatin1(module) << count;
    }

    void constantsPerModule()
    {
        QFETCH(QString, module);
        QFETCH(int, count);
        // Held in a local so that begin() and end() belong to the same object and the iterator
        // stays usable for the checks below.
        const auto modules = tw::TextModules();
        const auto found = std::find_if(modules.begin(), modules.end(),
                                        [&](const tw::TextModule& m) { return m.Name() == module; });
        // QVERIFY leaves the function on failure, so the end iterator is not dereferenced in the
        // next line.
        QVERIFY(found != modules.end());
        QCOMPARE(int(found->constants.size()), count);
    }

    void everyKeyIsUniqueAndNamesItsModule()
    {
        // One set for all modules, so a key repeated in another module is found as well as one
        // repeated within its own.
        QSet<QString> keys;
        int total = 0;
        QCOMPARE(int(tw::TextModules().size()), 20);
        for (const tw::TextModule& module : tw::TextModules()) {
            for (const tw::TextConstant& constant : module.constants) {
                const QString key = constant.Key().toString();
                // For instance, "kStandardButtons.kCancelBtn" must begin with
                // "kStandardButtons.k".
                QVERIFY2(key.startsWith(module.Name().toString() + QStringLiteral(".k")), qPrintable(key));
                QVERIFY2(!keys.contains(key), qPrintable(key));
                keys.insert(key);
                ++total;
            }
        }
        QCOMPARE(total, 396);
    }

    // Menus and buttons escape "&" themselves; a text holding one would lose it.
    void noTextHoldsAnAmpersandOrOuterBlanks()
    {
        for (const tw::TextModule& module : tw::TextModules()) {
            for (const tw::TextConstant& constant : module.constants) {
                // No language is given and none is current, so these are the English texts.
                // Translations are not covered by this check.
                const QString text = constant();
                QVERIFY2(!text.contains(u'&'), qPrintable(constant.Key().toString()));
                // The emptiness test comes first because front() needs at least one character; it
                // also protects the call to back() below.
                QVERIFY2(!text.isEmpty() && !text.front().isSpace(), qPrintable(constant.Key().toString()));
                // The one text allowed to end in white space: it closes with a line break, which
                // exactTexts_data pins.
                if (constant.Key() != u"GenericStrings.kWriteReview")
                    QVERIFY2(!text.back().isSpace(), qPrintable(constant.Key().toString()));
            }
        }
    }

    void exactTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expectedKey");
        QTest::addColumn<QString>("expected");
        // Takes the constant itself, so its key and its text are both read from the same object. A
        // constant bound to the wrong key then fails even if its text is right. The expected key
        // also names the row.
        const auto row = [](const tw::TextConstant& c, const char16_t* expectedKey, const char16_t* expected) {
            const QString key = QStringView(expectedKey).toString();
            QTest::newRow(qPrintable(key)) << c.Key().toString() << c() << key << QStringView(expected).toString();
        };
        row(kStandardButtons::kDoNotSaveBtn, u"kStandardButtons.kDoNotSaveBtn", u"Don't Save");
        row(kStandardButtons::kRenameAsBtn, u"kStandardButtons.kRenameAsBtn", u"Rename...");
        row(kStandardButtons::kWhatsNewBtn, u"kStandardButtons.kWhatsNewBtn", u"What's new?");
        row(kStandardButtons::kGetInfoBtn_Alt1, u"kStandardButtons.kGetInfoBtn_Alt1", u"Get Info");
        row(StandardMenus::kFileQuitMenu, u"StandardMenus.kFileQuitMenu", u"Exit");
        // The texts are compared with their %1 still in place; filling it in is left to whoever
        // uses the text.
        row(StandardMenus::kAppleAboutMenu, u"StandardMenus.kAppleAboutMenu", u"About %1...");
        row(StandardMenus::kFileSaveasMenu, u"StandardMenus.kFileSaveasMenu", u"Save As...");
        row(SpecificMenus::kFileNewAsMenu, u"SpecificMenus.kFileNewAsMenu", u"New...");
        row(GenericStrings::kUntitled, u"GenericStrings.kUntitled", u"untitled");
        row(GenericStrings::kWriteReview, u"GenericStrings.kWriteReview", u"Write a Review\n");
        row(GenericStrings::kItemsofCountSelected, u"GenericStrings.kItemsofCountSelected", u"%1 of %2 selected");
        row(GenericStrings::kMiscellaneous, u"GenericStrings.kMiscellaneous", u"Misc.");
        row(GenericStatus::kStatus_CalculatingFolderSize, u"GenericStatus.kStatus_CalculatingFolderSize",
            u"Calculating folder size....");
        row(GenericStatus::kStatus_LoadingCustom, u"GenericStatus.kStatus_LoadingCustom", u"Loading \"%1\"...");
        row(GenericStatus::kStatus_ConnectingToCustom, u"GenericStatus.kStatus_ConnectingToCustom",
            u"Connecting to '%1'...");
        row(GenericMenus::kClearRecentMenu, u"GenericMenus.kClearRecentMenu", u"Clear Menu");
        row(GenericLabels::kDestinationFolderLabel, u"GenericLabels.kDestinationFolderLabel", u"Destination folder:");
        row(GenericErrors::kError_ServerCouldNotBeBound, u"GenericErrors.kError_ServerCouldNotBeBound",
            u"An error occurred while connecting to '%1'. The server could not be found or is not responding.");
        row(Dates::kDate_ThreeDaysAgo, u"Dates.kDate_ThreeDaysAgo", u"Three Days ago");
        row(Dates::kDaySunday, u"Dates.kDaySunday", u"Sunday");
        row(Multilingua::kProtocol_FTP, u"Multilingua.kProtocol_FTP", u"FTP (Insecure)");
        row(Multilingua::kWhereIs, u"Multilingua.kWhereIs", u"Where is \"%1\"?");
        row(Multilingua::kBuywebspaceBtn, u"Multilingua.kBuywebspaceBtn", u"Buy web space");
        // The apostrophe here is the typographic one, U+2019, while "Don't Save" above has the
        // straight one. They are different characters to a comparison.
        row(kGenericAlerts::kAlert_SaveChangesBeforeClosing_Explanation,
            u"kGenericAlerts.kAlert_SaveChangesBeforeClosing_Explanation",
            u"If you don\u2019t save, your changes will be lost.");
        row(kGenericAlerts::kAlert_FileAlreadyExistsReplace, u"kGenericAlerts.kAlert_FileAlreadyExistsReplace",
            u"A file named \"%1\" already exists in the destination. Do you want to replace it?");
        row(kCheckForUpdates::kCheckforUpdatesatLaunch, u"kCheckForUpdates.kCheckforUpdatesatLaunch",
            u"Check for updates at launch");
        row(kCheckForUpdates::kDownloadSuccessful, u"kCheckForUpdates.kDownloadSuccessful",
            u"Download successful. Press 'Ok' to quit %1 and complete the update process.");
        // The same marker occurs twice. QString::arg replaces both with a single argument.
        row(kErrors::kError_DirectoryNotFound, u"kErrors.kError_DirectoryNotFound",
            u"Impossible to access '%1' on this server. Either you are not allowed to or '%1' doesn't exist.");
        row(kErrors::kError_CommandError, u"kErrors.kError_CommandError", u"An error has ocurred.");
        // The markers are numbered, so a translation may put the destination before the item and
        // still get the right values.
        row(kAlerts::kAlert_MoveCopySelectedItem, u"kAlerts.kAlert_MoveCopySelectedItem",
            u"Are you sure you want to move or copy '%1' to '%2'?");
        row(kAlerts::kAlert_OpenDownloadedFile, u"kAlerts.kAlert_OpenDownloadedFile",
            u"Do you want to open \"%1\" with its default application?");
        row(kStatus::kStatus_RenamingTo, u"kStatus.kStatus_RenamingTo", u"Renaming '%1' to '%2'...");
        row(kMenus::kSendFTPCommand, u"kMenus.kSendFTPCommand", u"Send a FTP Command...");
        row(Version::kLanguageCode, u"Version.kLanguageCode", u"US");
        row(Internal::kDefaultProportionalFont, u"Internal.kDefaultProportionalFont", u"Courier New");
    }

    void exactTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, expectedKey);
        QFETCH(QString, expected);
        QCOMPARE(key, expectedKey);
        QCOMPARE(text, expected);
    }

    void characterCounts()
    {
        // Six letters and three separate dots make 9; a single ellipsis character would give 7.
        QCOMPARE(kStandardButtons::kRenameAsBtn().size(), 9);
        // "Write a Review" has 14 characters, and the closing line break makes 15.
        QCOMPARE(GenericStrings::kWriteReview().size(), 15);
        QCOMPARE(kGenericAlerts::kAlert_SaveChangesBeforeClosing_Explanation().count(QChar(0x2019)), 1);
    }

    void copyrightIsTwoLinesSplitByACarriageReturn()
    {
        const QString notice = Version::kAppCopyright();
        const QStringList lines = notice.split(u'\r');
        // Two parts mean exactly one carriage return. Together with the next check this rules out
        // a "\r\n" pair.
        QCOMPARE(lines.size(), 2);
        QVERIFY(!notice.contains(u'\n'));
        // The first line must hold a character beyond ASCII, so a conversion that loses such
        // characters is noticed.
        QVERIFY(std::any_of(lines[0].cbegin(), lines[0].cend(), [](QChar c) { return c.unicode() > 127; }));
    }

    void connectAndDisconnectStayDistinct()
    {
        QVERIFY(GenericMenus::kConnectMenu() != GenericMenus::kDisconnectMenu());
        QCOMPARE(GenericMenus::kConnectMenu(), GenericMenus::kConnectMenu());
    }

    void sameEnglishTextStaysSeparateKeys()
    {
        // A translation is tied to the address of a constant, not to its English wording, so two
        // buttons with like texts can differ in French.
        const tw::TranslatedText fr[] = {{&kStandardButtons::kGetInfoBtn, u"Lire les informations"},
                                         {&kStandardButtons::kGetInfoBtn_Alt1, u"Infos"}};
        tw::Translations_Install(QStringLiteral("FR"), fr);
        QCOMPARE(kStandardButtons::kGetInfoBtn(QStringLiteral("FR")), QStringLiteral("Lire les informations"));
        QCOMPARE(kStandardButtons::kGetInfoBtn_Alt1(QStringLiteral("FR")), QStringLiteral("Infos"));
        // This constant has no entry in the French table, so it stays English although the two
        // buttons above are translated.
        QCOMPARE(GenericMenus::kFileGetInfoMenu(QStringLiteral("FR")), QStringLiteral("Get Info"));
    }

    void translationFallsBackToEnglish_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("ok");
        // An empty "asked" means the current language. The OK button is not in the French table
        // and so reads "OK" in every row: the fallback works text by text, not for a whole
        // language.
        QTest::newRow("current language") << "FR" << "" << "Annuler" << "OK";
        QTest::newRow("asked by code") << "" << "FR" << "Annuler" << "OK";
        QTest::newRow("no current language") << "" << "" << "Cancel" << "OK";
        // A language asked for by code wins over the current one even if it has no translation:
        // with FR current and DE asked, the result is "Cancel", not "Annuler".
        QTest::newRow("language without translation") << "FR" << "DE" << "Cancel" << "OK";
        // Here the current language itself has no table, which must give English and no error.
        QTest::newRow("current language without translation") << "IT" << "" << "Cancel" << "OK";
    }

    void translationFallsBackToEnglish()
    {
        QFETCH(QString, current);
        QFETCH(QString, asked);
        QFETCH(QString, cancel);
        QFETCH(QString, ok);
        const tw::TranslatedText fr[] = {{&kStandardButtons::kCancelBtn, u"Annuler"}};
        tw::Translations_Install(QStringLiteral("FR"), fr);
        tw::Translations_SetCurrentLanguage(current);
        QCOMPARE(kStandardButtons::kCancelBtn(asked), cancel);
        QCOMPARE(kStandardButtons::kOkBtn(asked), ok);
    }

    void removedTranslationIsNoLongerSeen()
    {
        const tw::TranslatedText fr[] = {{&kStandardButtons::kCancelBtn, u"Annuler"}};
        tw::Translations_Install(QStringLiteral("FR"), fr);
        tw::Translations_SetCurrentLanguage(QStringLiteral("FR"));
        // Seen first in French, so that the English text below proves the removal. The current
        // language is still FR at that point.
        QCOMPARE(kStandardButtons::kCancelBtn(), QStringLiteral("Annuler"));
        tw::Translations_Remove(QStringLiteral("FR"));
        QCOMPARE(kStandardButtons::kCancelBtn(), QStringLiteral("Cancel"));
    }

    void lookupByKeyUsesTheDefault()
    {
        // An unknown key is no error; the caller gets back the default it passed in.
        QCOMPARE(tw::LocalizedString(u"Nowhere.kNothing", u"fallback", {}), QStringLiteral("fallback"));
        QCOMPARE(tw::LocalizedString(u"kStandardButtons.kCancelBtn", u"Cancel", {}), QStringLiteral("Cancel"));
    }
};

TW_TEST_GUILESS_MAIN(TestLocalizedTexts)
#include "tst_localized_texts.moc"
