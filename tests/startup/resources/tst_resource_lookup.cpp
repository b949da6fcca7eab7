// The accessors over the built resources folder, and the toolbars with them.

#include "common/toolbar_images.h"
#include "common/toolbar_log.h"
#include "common/toolbar_main.h"
#include "counting_files.h"
#include "framework/core/services.h"
#include "resource_test_env.h"
#include "startup/resources/resource_accessors.h"

#include <QDir>
#include <QTest>
#include <QToolButton>

#include "support/test_main.h"

// One CountingFiles over the built folder serves the whole run: initTestCase installs it as the
// ResourceFiles service, and the tests call the accessors only after that.
class TestResourceLookup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CountingFiles> files_;
    // Declared after files_, so it is destroyed before the object it was built on.
    std::unique_ptr<tw::ScopedService<ResourceFiles>> installed_;

    static void saveScreenshot(QWidget& widget, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TW_BUILD_DIR") + QStringLiteral("/tests/screenshots");
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(widget.grab().save(dir + u'/' + name));
    }

    // The expected count keeps the loop from passing on an empty bar or on one whose items are all
    // of other kinds. A failed check returns from this helper alone, so the caller carries on with
    // its next line.
    template <class Bar>
    void checkIcons(Bar& bar, int expected)
    {
        int icons = 0;
        for (int i = 0; i < bar.Count(); ++i) {
            tw::ToolbarItem* item = bar.Item(i);
            if (item->ItemKind() != tw::ToolbarItem::Kind::PushButton)
                continue;
            QVERIFY2(item->Icon(), qPrintable(item->Name()));
            auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(item));
            QVERIFY(button);
            QCOMPARE(button->iconSize(), QSize(32, 32));
            QVERIFY(!button->icon().pixmap(QSize(32, 32)).isNull());
            ++icons;
        }
        QCOMPARE(icons, expected);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(builtResourcesDir()).exists());
        files_ = std::make_unique<CountingFiles>(builtResourcesDir());
        installed_ = std::make_unique<tw::ScopedService<ResourceFiles>>(*files_);
    }
    // Runs after each test function and data row, failed ones too, so the lookup set for the
    // toolbars does not stay installed for later tests.
    void cleanup() { Toolbar_SetImageLookup({}); }

    void everyManifestName_givesItsPicture()
    {
        for (const ManifestImage& image : readManifest().images) {
            const tw::Ref<tw::Picture> picture = Resources_ImageByName(image.name);
            QVERIFY2(picture, qPrintable(image.name));
            QCOMPARE(QSize(picture->Width(), picture->Height()), image.size);
            // The icon must offer as many sizes as the manifest counts files for the picture, so a
            // file that was not loaded shows up here.
            QCOMPARE(picture->ToIcon().availableSizes().size(), image.fileCount);
        }
        // Comparing the pointers asks for the very same object: lookup and accessor share one
        // picture rather than each handing out an equal one.
        QCOMPARE(Resources_ImageByName(u"Btn_Run_Blue").get(), Btn_Run_Blue().get());
        QCOMPARE(Resources_ImageByName(u"navbtn_forward_enabled").get(), navbtn_forward_enabled().get());
    }

    void otherNames_giveNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << u"Btn_Unknown"_qs;
        QTest::newRow("other case") << u"btn_run_blue"_qs;
        QTest::newRow("the sound") << u"Sound_RedAlert"_qs;
        QTest::newRow("empty") << QString();
    }
    void otherNames_giveNothing()
    {
        QFETCH(QString, name);
        QVERIFY(!Resources_ImageByName(name));
    }

    void theSound_loadsFromTheFolder()
    {
        const tw::Ref<tw::SoundFile> sound = Sound_RedAlert();
        QVERIFY(sound);
        QCOMPARE(sound->File().NativePath(), QDir(builtResourcesDir()).filePath(u"Sound_RedAlert.wav"_qs));
    }

    void toolbars_showTheirIcons_onceTheLookupIsInstalled()
    {
        // Comes before both toolbars are constructed, since their icons are read right after
        // construction with no refresh in between.
        Toolbar_SetImageLookup(&Resources_ImageByName);
        Toolbar_Main main;
        QCOMPARE(main.OpenButton->Icon().get(), Btn_Run_Blue().get());
        QCOMPARE(main.PreferencesButton->Icon().get(), Btn_Prefs().get());
        main.resize(900, main.sizeHint().height());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        checkIcons(main, 11);
        saveScreenshot(main, u"toolbar_main.png"_qs);

        Toolbar_Log log;
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        checkIcons(log, 3);
        saveScreenshot(log, u"toolbar_log.png"_qs);
    }
};

TW_TEST_MAIN(TestResourceLookup)
#include "tst_resource_lookup.moc"
