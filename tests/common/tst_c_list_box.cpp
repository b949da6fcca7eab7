#include "common/c_list_box.h"

#include <QtTest>

class TestCListBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutHandlerCopyPassesOn()
    {
        cListBox history;
        QVERIFY(!history.EditCopy_Action());
    }

    void handlerResultIsTheAnswer_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("copied") << true;
        QTest::newRow("not copied") << false;
    }
    void handlerResultIsTheAnswer()
    {
        QFETCH(bool, answer);
        cListBox remote;
        cListBox local;
        QList<cListBox*> senders;
        auto handler = [&](cListBox* sender) {
            senders.append(sender);
            return answer;
        };
        remote.MenuHandler_Copy.Bind(handler);
        local.MenuHandler_Copy.Bind(handler);
        QCOMPARE(local.EditCopy_Action(), answer);
        QCOMPARE(remote.EditCopy_Action(), answer);
        QCOMPARE(senders, (QList<cListBox*>{&local, &remote}));
    }

    void handlerExceptionPassesOut()
    {
        cListBox list;
        list.MenuHandler_Copy.Bind([](cListBox*) -> bool { throw tw::NilObjectException(); });
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, list.EditCopy_Action());
    }
};

QTEST_MAIN(TestCListBox)
#include "tst_c_list_box.moc"
