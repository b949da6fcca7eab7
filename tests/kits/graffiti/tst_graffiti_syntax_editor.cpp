#include "kits/graffiti/graffiti_syntax_editor.h"

#include <QtTest>

class TestGraffitiSyntaxEditor : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty()
    {
        kits::GraffitiSyntaxEditor editor;
        QCOMPARE(editor.Text(), QString());
    }
};

QTEST_MAIN(TestGraffitiSyntaxEditor)
#include "tst_graffiti_syntax_editor.moc"
