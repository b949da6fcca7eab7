#include "kits/splitter/window_splitter.h"

#include <QtTest>

class TestWindowSplitter : public QObject {
    Q_OBJECT

private slots:
    void startsWithoutFocus()
    {
        QWidget container;
        auto* bar = new kits::WindowSplitter;
        bar->setParent(&container);
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(TestWindowSplitter)
#include "tst_window_splitter.moc"
