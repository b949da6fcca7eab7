#include "framework/core/write_whole.h"
#include "support/file_size_limit.h"

#include <QSaveFile>
#include <QtTest>

#include "support/test_main.h"

class TstWriteWhole : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWriteThatCannotEndSaysWhy_data()
    {
        QTest::addColumn<int>("pieceSize");
        // Pieces smaller than a file's own buffer and larger ones.
        QTest::newRow("small pieces") << 3000;
        QTest::newRow("large pieces") << 50000;
    }

    // Written piece by piece into a file that may grow to 64 KiB, as on a
    // full disk: the write that meets the limit fails with the system's reason.
    void aWriteThatCannotEndSaysWhy()
    {
        QFETCH(int, pieceSize);
        QTemporaryDir dir;
        QSaveFile file(dir.filePath(u"out.bin"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray piece(pieceSize, 'x');
        bool failed = false;
        qint64 written = 0;
        {
            const FileSizeLimit full(64 * 1024);
            while (written < 400000 && !failed) {
                failed = !tw::WriteWhole(file, piece);
                written += failed ? 0 : piece.size();
            }
        }
        QVERIFY(failed);
        QVERIFY(written <= 64 * 1024);
        QCOMPARE(file.errorString(), u"File too large"_qs);
        file.cancelWriting();
    }

    void aWholeWriteEndsInTheFile()
    {
        QTemporaryDir dir;
        QSaveFile file(dir.filePath(u"out.bin"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QVERIFY(tw::WriteWhole(file, "first "));
        QVERIFY(tw::WriteWhole(file, QByteArray(100000, 'y')));
        QVERIFY(file.commit());
        QFile back(dir.filePath(u"out.bin"_qs));
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), "first " + QByteArray(100000, 'y'));
    }
};

TW_TEST_APPLESS_MAIN(TstWriteWhole)
#include "tst_write_whole.moc"
