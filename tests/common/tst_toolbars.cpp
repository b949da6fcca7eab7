/*
 * Checks the main and the log toolbar: their items, order and pictures, and how the items behave
 * as buttons on screen. While being built, a toolbar asks the function set by
 * Toolbar_SetImageLookup() for its pictures by name. That function outlasts a single test, so
 * init() installs one backed by a fresh Images object and cleanup() takes it away; some tests
 * replace it before building their toolbar. The expected items stand in two tables that
 * compareItems() walks through.
 */
#include "common/toolbar_images.h"
#include "common/toolbar_log.h"
#include "common/toolbar_main.h"
#include "framework/gui/application.h"

#include <QSignalSpy>
#include <QTest>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

#include "support/test_main.h"

namespace {

using Kind = tw::ToolbarItem::Kind;

// One row of a table. The image is the name the lookup is asked for, and nullptr means that the
// item must have no icon.
struct Expected {
    const char16_t* name;
    Kind kind;
    const char16_t* caption;
    bool enabled;
    const char16_t* image;
};

// The order of the rows is the order on the toolbar, separators and space included. A new item
// needs its row at the same place, and the fixed indexes in mainToolbar_holdsItsItemsInOrder()
// move with it.
const Expected kMain[] = {
    {u"OpenButton", Kind::PushButton, u"Open", true, u"Btn_Run_Blue"},
    {u"CloseButton", Kind::PushButton, u"Close", true, u"Btn_Stop_Red"},
    {u"Separator1", Kind::Separator, u"Untitled", true, nullptr},
    {u"DownloadButton", Kind::PushButton, u"Download", false, u"Btn_Import_Green"},
    {u"UploadButton", Kind::PushButton, u"Upload", false, u"Btn_Export_Green"},
    {u"AbortButton", Kind::PushButton, u"Abort", false, u"Btn_Abort_Orange"},
    {u"Separator2", Kind::Separator, u"Untitled", true, nullptr},
    {u"EditButton", Kind::PushButton, u"Edit", false, u"Btn_Composing_lightblue"},
    {u"DeleteButton", Kind::PushButton, u"Delete", false, u"Btn_Delete_Red"},
    {u"GetInfoButton", Kind::PushButton, u"Get Info", false, u"Btn_GetInfo_Blue"},
    {u"Separator3", Kind::Separator, u"Untitled", true, nullptr},
    {u"LogButton", Kind::PushButton, u"Log", true, u"Btn_ShowLog_LightGreen"},
    {u"FlexibleSpace", Kind::FlexibleSpace, u"Untitled", true, nullptr},
    {u"HelpButton", Kind::PushButton, u"Help", true, u"Btn_Support_Blue"},
    {u"PreferencesButton", Kind::PushButton, u"Preferences", true, u"Btn_Prefs"},
};

const Expected kLog[] = {
    {u"ClearButton", Kind::PushButton, u"Clear", true, u"Btn_ClearLog_Orange"},
    {u"ReloadButton", Kind::PushButton, u"Reload", true, u"Btn_Reset_Blue"},
    {u"MarkButton", Kind::PushButton, u"Mark", true, u"Btn_MarkAsFlagged_Red"},
};

// One picture per accessor name, so each item's icon can be told apart.
class Images {
public:
    // Keeps the names in the order they were asked for, so that imageFailure_endsTheConstruction()
    // can tell how far the construction came.
    QStringList asked;
    // Icons are compared by address, and a std::map leaves its elements in place when more are
    // added. A container that moves its elements would break the comparison.
    std::map<QString, tw::Picture> pictures;
    // Makes a picture on the first request for a name; try_emplace() returns the existing one
    // after that. The reference points into the map, so this object has to outlive the toolbars
    // that use it.
    tw::Ref<tw::Picture> lookup(const QString& name)
    {
        asked << name;
        QPixmap p(8, 8);
        p.fill(Qt::red);
        return &pictures.try_emplace(name, p).first->second;
    }
};

// The table length N comes from the array type, so a missing or extra item fails at the count. A
// failing QCOMPARE leaves this function but not its caller, which goes on with its own checks.
template <size_t N>
void compareItems(const tw::Toolbar& bar, const Expected (&expected)[N], const Images& images)
{
    QCOMPARE(bar.Count(), int(N));
    for (int i = 0; i < int(N); ++i) {
        const tw::ToolbarItem* item = bar.Item(i);
        const Expected& e = expected[i];
        QCOMPARE(item->Name(), QString::fromUtf16(e.name));
        QCOMPARE(item->ItemKind(), e.kind);
        QCOMPARE(item->Caption(), QString::fromUtf16(e.caption));
        QCOMPARE(item->Enabled(), e.enabled);
        QCOMPARE(item->Tooltip(), QString());
        if (e.image)
            QCOMPARE(item->Icon().get(), &images.pictures.at(QString::fromUtf16(e.image)));
        else
            QVERIFY(!item->Icon());
    }
}

} // namespace

class TestToolbars : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        images = std::make_unique<Images>();
        // The lambda reads the images member at each call, so it finds whichever object the member
        // holds at that time.
        Toolbar_SetImageLookup([this](const QString& name) { return images->lookup(name); });
    }
    void cleanup() { Toolbar_SetImageLookup({}); }

    void mainToolbar_holdsItsItemsInOrder()
    {
        Toolbar_Main bar;
        compareItems(bar, kMain, *images);
        // The named members must point to the very items in the list. The index counts separators
        // too: Get Info is the tenth entry.
        QCOMPARE(bar.GetInfoButton, bar.Item(9));
        QCOMPARE(bar.PreferencesButton, bar.Item(14));
        QVERIFY(!bar.isMovable());
        QVERIFY(!bar.isFloatable());
    }

    void logToolbar_holdsItsItemsInOrder()
    {
        Toolbar_Log bar;
        compareItems(bar, kLog, *images);
        QCOMPARE(bar.MarkButton, bar.Item(2));
    }

    void imageFailure_endsTheConstruction()
    {
        // Throws before passing the name on to images, so the failing name itself is not recorded.
        Toolbar_SetImageLookup([this](const QString& name) -> tw::Ref<tw::Picture> {
            if (name == u"Btn_Abort_Orange")
                throw tw::NilObjectException(QStringLiteral("no image"));
            return images->lookup(name);
        });
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, Toolbar_Main());
        // Four names and no more: the two before the first separator, then Download and Upload.
        // Abort threw, and no later item was asked for.
        QCOMPARE(images->asked, (QStringList{u"Btn_Run_Blue"_qs, u"Btn_Stop_Red"_qs, u"Btn_Import_Green"_qs,
                                             u"Btn_Export_Green"_qs}));
    }

    // Separators and spaces are drawn as such, never as buttons.
    void onlyPushButtonsShowAsButtons()
    {
        Toolbar_Main bar;
        for (int i = 0; i < bar.Count(); ++i) {
            tw::ToolbarItem* item = bar.Item(i);
            // The cast gives null for a widget that is not a QToolButton, which is how separators
            // and spaces are told apart from buttons.
            const bool isButton = qobject_cast<QToolButton*>(bar.widgetForAction(item));
            QCOMPARE(isButton, item->ItemKind() == tw::ToolbarItem::Kind::PushButton);
        }
    }

    void withoutImages_itemsShowTheirCaptions()
    {
        // An empty function is allowed, unlike one that throws: the toolbar is built, its items
        // just have no icon.
        Toolbar_SetImageLookup({});
        Toolbar_Main bar;
        QVERIFY(!bar.OpenButton->Icon());
        QCOMPARE(bar.OpenButton->text(), QStringLiteral("Open"));
    }

    void pressingAnItem_reportsIt()
    {
        Toolbar_Main bar;
        QStringList pressed;
        bar.Events.Pressed.Bind([&](tw::Toolbar*, tw::ToolbarItem* item) { pressed << item->Name(); });
        bar.show();
        // The clicks below go to real widgets, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(bar.LogButton));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The button is disabled at first, so this click must report nothing. The same widget is
        // clicked again after SetEnabled(true), and the final list holds DownloadButton once, not
        // twice.
        auto* disabled = qobject_cast<QToolButton*>(bar.widgetForAction(bar.DownloadButton));
        QTest::mouseClick(disabled, Qt::LeftButton);
        bar.DownloadButton->SetEnabled(true);
        QTest::mouseClick(disabled, Qt::LeftButton);
        QCOMPARE(pressed, (QStringList{u"LogButton"_qs, u"DownloadButton"_qs}));
    }

    // Qt would show the caption as a tooltip; the items have none.
    void items_showNoTooltip()
    {
        Toolbar_Main bar;
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QWidget* button = bar.widgetForAction(bar.OpenButton);
        // Sends the tooltip request directly, which spares the test from moving the mouse and
        // waiting for the hover delay.
        QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(button, &ask);
        QVERIFY(!QToolTip::isVisible());
        // Shows that the silence before came from the missing tooltip: once one is set, the same
        // request brings it up.
        bar.OpenButton->SetTooltip(QStringLiteral("Connect"));
        QHelpEvent again(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(button, &again);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Connect"));
        // The tooltip belongs to the whole application, so it is taken down before the next test.
        QToolTip::hideText();
    }

private:
    std::unique_ptr<Images> images;
};

TW_TEST_MAIN_WITH(TestToolbars, tw::Application)

#include "tst_toolbars.moc"
