/*
 * Opens editor windows in their different views and saves a picture of each for a person to look
 * at. A test passes when the window opens and its picture is saved; no picture is compared with an
 * earlier one. The page and the sample image are built in the code, so the tests need no data
 * files. The menu test opens the bar's menus one at a time and must hide each before it goes on to
 * the next.
 */
#include "editor_fixture.h"
#include "editor_metatypes.h"

#include "framework/gui/menu_router.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QtTest>

#include "support/test_main.h"

namespace {

// The page has a tag with an attribute, a comment and a style block, so the lexer has different
// things to colour. The two escaped bytes are one UTF-8 character, and the blank after them ends
// the hex escape.
const QByteArray kPicturesPage = "<!DOCTYPE html>\r\n"
                                 "<html>\r\n"
                                 "  <head>\r\n"
                                 "    <title>Caf\xC3\xA9 menu</title>\r\n"
                                 "    <style>p { color: #336699; }</style>\r\n"
                                 "  </head>\r\n"
                                 "  <body class=\"main\">\r\n"
                                 "    <!-- today's dishes -->\r\n"
                                 "    <p>Soup of the day</p>\r\n"
                                 "  </body>\r\n"
                                 "</html>\r\n";

// A picture with something to see in it: bands and a circle.
QImage picturesSample()
{
    QImage image(480, 320, QImage::Format_RGB32);
    // A QImage made from a size holds undefined pixels until it is filled, so this comes before
    // the painting.
    image.fill(QColor(0xF0, 0xEB, 0xD8));
    QPainter painter(&image);
    // The bands start at 0, 80, 160 and 240 and are 40 high, which leaves stripes of the
    // background between them. Green rises from 0x66 to 0xCC.
    for (int band = 0; band < 4; ++band)
        painter.fillRect(0, band * 80, 480, 40, QColor(0x33, 0x66 + band * 0x22, 0x99));
    painter.setBrush(QColor(0xCC, 0x44, 0x22));
    painter.drawEllipse(QPoint(240, 160), 90, 90);
    return image;
}

} // namespace

// What the editor windows look like: a text in the syntax editor, a picture,
// a text in the plain field, and the bar's three menus opened.
class TstDlgEditPictures : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fixture;

private slots:
    void initTestCase() { FileTypeSet_Init(); }
    void init() { fixture = std::make_unique<EditorFixture>(); }
    void cleanup()
    {
        QVERIFY2(fixture->modal.Consumed(), qPrintable(fixture->modal.Unexpected().join(u", ")));
        fixture.reset();
    }

    void aTextInTheSyntaxEditor()
    {
        Dlg_Edit* e = fixture->open(u"index.html"_qs, kPicturesPage, u"/www/site"_qs);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        QVERIFY(Editor_SavePicture(*e, u"dlg_edit_html"_qs));
    }

    void aPicture()
    {
        // The image must be on disk before the window opens, because openCopy is given a file and
        // not its bytes.
        QVERIFY(picturesSample().save(fixture->pathOf(u"photo.png"_qs)));
        Dlg_Edit* e = fixture->openCopy(u"photo.png"_qs, tw::FolderItem(fixture->pathOf(u"photo.png"_qs)),
                                        u"/www/images"_qs);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        QVERIFY(Editor_SavePicture(*e, u"dlg_edit_picture"_qs));
    }

    void aTextInThePlainField()
    {
        // The preference is stored before the window opens, so that the text goes into the plain
        // field.
        App().Prefs_UseHTMLSyntaxEditor = 0;
        Dlg_Edit* e = fixture->open(u"notes.txt"_qs, "Shopping\r\n\tbread\r\n\tcaf\xC3\xA9 beans\r\n", u"/home"_qs);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        // With a line end counted as one character, "Shopping" takes 0 to 7, the line end 8 and
        // the tab 9, so 10 with length 5 selects "bread".
        e->ED_Text()->SetSelectionStart(10);
        e->ED_Text()->SetSelectionLength(5);
        QVERIFY(Editor_SavePicture(*e, u"dlg_edit_plain"_qs));
    }

    // Each menu as it opens over a text window whose main window is idle.
    void theMenusOpened()
    {
        Dlg_Edit* e = fixture->open(u"menus.html"_qs, kPicturesPage);
        QVERIFY(e);
        QVERIFY(EditorFixture::front(*e));
        const QStringList names{u"file"_qs, u"edit"_qs, u"help"_qs};
        const QList<QAction*> menus = e->Bar()->actions();
        // The names below go by position, so the bar must have exactly these three menus in this
        // order.
        QCOMPARE(menus.size(), 3);
        for (int i = 0; i < menus.size(); ++i) {
            QMenu* menu = menus.at(i)->menu();
            QVERIFY(menu);
            tw::Router().Refresh();
            // popup() takes screen coordinates and returns at once, unlike exec(), so the test can
            // go on and take the picture while the menu is open.
            menu->popup(e->Bar()->mapToGlobal(e->Bar()->actionGeometry(menus.at(i)).bottomLeft()));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            if (i == 1) {
                // The Find submenu opened as well.
                for (QAction* action : menu->actions()) {
                    if (action->menu()) {
                        // The item is highlighted as it would be under the pointer. The submenu's
                        // picture has one fixed name, which suits a menu with a single submenu.
                        menu->setActiveAction(action);
                        action->menu()->popup(menu->mapToGlobal(menu->actionGeometry(action).topRight()));
                        QVERIFY(QTest::qWaitForWindowExposed(action->menu()));
                        QVERIFY(Editor_SavePicture(*action->menu(), u"dlg_edit_menu_find"_qs));
                        action->menu()->hide();
                    }
                }
            }
            QVERIFY(Editor_SavePicture(*menu, u"dlg_edit_menu_"_qs + names.at(i)));
            // An open popup would still be in the way when the next menu opens.
            menu->hide();
        }
    }
};

TW_TEST_MAIN(TstDlgEditPictures)
#include "tst_dlg_edit_pictures.moc"
