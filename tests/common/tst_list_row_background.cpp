#include "common/list_row_background.h"

#include "framework/gui/graphics.h"
#include "framework/gui/list_box.h"

#include <QtTest>

#include "support/test_main.h"

class TestListRowBackground : public QObject {
    Q_OBJECT

private slots:
    // Light grey from the first row, white on the next, the selection blue
    // across every cell of its row.
    void rowsAlternateAndTheSelectionIsBlue()
    {
        tw::ListBox list;
        list.SetColumnCount(2);
        list.SetColumnWidths(u"80,*"_qs);
        for (const char* name : {"a", "b", "c", "d"})
            list.AddRow(QStringList{QString::fromLatin1(name), QString()});
        list.Events.PaintCellBackground.Bind(
            [](tw::ListBox* l, tw::Graphics& g, int row, int) { return Interface_PaintRowBackground(l, g, row); });
        // The view's own focus frame tints the current row of a focused list.
        list.setFocusPolicy(Qt::NoFocus);
        list.resize(240, 140);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.SetListIndex(2);
        QApplication::processEvents();

        const QImage image = list.viewport()->grab().toImage();
        const auto colourAt = [&](int row, int column) {
            const QRect cell = list.visualRect(list.model()->index(row, column));
            return image.pixel(cell.right() - 8, cell.center().y()) & 0xFFFFFF;
        };
        for (int column : {0, 1}) {
            QCOMPARE(colourAt(0, column), 0xF5F5F5u);
            QCOMPARE(colourAt(1, column), 0xFFFFFFu);
            QCOMPARE(colourAt(2, column), 0x2E8AF7u);
            QCOMPARE(colourAt(3, column), 0xFFFFFFu);
        }
    }
};

TW_TEST_MAIN(TestListRowBackground)
#include "tst_list_row_background.moc"
