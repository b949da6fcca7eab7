// The accessors' caches against a resources folder of the test's own. Each
// accessor keeps its first success for the run, so every case uses images
// of its own.

#include "counting_files.h"
#include "framework/core/services.h"
#include "framework/gui/sound_player.h"
#include "startup/resources/resource_accessors.h"
#include "startup/resources/resource_loading.h"
#include "support/test_system_log.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace {

// Notes what it is asked to play, so a test can compare paths without making a sound.
class RecordingSoundPlayer final : public tw::SoundPlayer {
public:
    void Beep() override { played << u"beep"_qs; }
    void PlayFile(const QString& path) override { played << path; }
    QStringList played;
};

} // namespace

// One temporary folder serves the whole run. A case writes files into it, calls an accessor, then
// looks at files_->reads and log_ to see what was read and reported.
class TestResourceAccessors : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so this order matters: installed_ goes before the
    // files_ it refers to, and the log capture goes before the log_ it appends to.
    QTemporaryDir folder_;
    std::unique_ptr<CountingFiles> files_;
    std::unique_ptr<tw::ScopedService<ResourceFiles>> installed_;
    QStringList log_;
    std::unique_ptr<twtest::TestSystemLog> systemLog_;

    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // A PNG of one colour, of the given size.
    void writePicture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(path(name), "PNG"));
    }
    void writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The built chime, used as a known good wave; empty if it cannot be opened.
    QByteArray wav() const
    {
        QFile file(QDir(qEnvironmentVariable("TW_RESOURCES_DIR")).filePath(u"Sound_RedAlert.wav"_qs));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The colour a picture shows when drawn on a surface of that pixel ratio.
    static QColor drawnAt(const tw::Picture& picture, qreal ratio)
    {
        // The surface has ratio times the pixels each way but keeps its size in points: a 23x23
        // picture at ratio 3 gets 69x69 pixels and is still drawn as 23x23 points.
        QImage surface(QSize(picture.Width(), picture.Height()) * ratio, QImage::Format_ARGB32);
        surface.setDevicePixelRatio(ratio);
        surface.fill(Qt::transparent);
        QPainter painter(&surface);
        picture.Draw(painter, QPointF(0, 0));
        painter.end();
        // The middle pixel is away from the edges, where smoothing could mix in the transparent
        // ground.
        return surface.pixelColor(surface.width() / 2, surface.height() / 2);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        files_ = std::make_unique<CountingFiles>(folder_.path());
        installed_ = std::make_unique<tw::ScopedService<ResourceFiles>>(*files_);
        systemLog_ = std::make_unique<twtest::TestSystemLog>([this](const QString& text) { log_ << text; });
    }
    void cleanupTestCase() { systemLog_.reset(); }
    void init()
    {
        // QtTest calls init before each test function and each data row, so the counts below start
        // from zero.
        files_->reads.clear();
        log_.clear();
    }

    void twoCalls_giveTheSamePicture_readingItsFilesOnce()
    {
        writePicture(u"Btn_Run_Blue.png"_qs, {32, 32}, Qt::blue);
        writePicture(u"Btn_Run_Blue@2x.png"_qs, {64, 64}, Qt::blue);
        const tw::Ref<tw::Picture> first = Btn_Run_Blue();
        QVERIFY(first);
        QCOMPARE(files_->reads, (QStringList{u"Btn_Run_Blue.png"_qs, u"Btn_Run_Blue@2x.png"_qs}));
        // The size is that of the 1x file, 32, and not the 64 of the @2x one.
        QCOMPARE(first->Width(), 32);
        QCOMPARE(first->Height(), 32);
        // Once loaded, the files are not needed again.
        QVERIFY(QFile::remove(path(u"Btn_Run_Blue.png"_qs)));
        // Comparing pointers shows it is the same object, and the unchanged count of two reads
        // shows that no file was tried again.
        QCOMPARE(Btn_Run_Blue().get(), first.get());
        QCOMPARE(files_->reads.size(), 2);
        QVERIFY(log_.isEmpty());
    }

    // A failed picture is not kept as an answer: the next call reads again, and the first good set
    // of files is then kept.
    void unreadableFiles_areTriedAgain_untilTheyLoad()
    {
        writeBytes(u"Icon_Server.png"_qs, "not a picture");
        writeBytes(u"Icon_Server@2x.png"_qs, "not a picture");
        QVERIFY(!Icon_Server());
        QVERIFY(!Icon_Server());
        // A try ends at the first file that fails, so two calls give two reads of the 1x file and
        // none of the @2x one.
        QCOMPARE(files_->reads, (QStringList{u"Icon_Server.png"_qs, u"Icon_Server.png"_qs}));
        // Logged once, though tried twice.
        QCOMPARE(log_.size(), 1);
        QVERIFY2(log_[0].contains(u"Icon_Server"), qPrintable(log_[0]));

        writePicture(u"Icon_Server.png"_qs, {16, 16}, Qt::green);
        writePicture(u"Icon_Server@2x.png"_qs, {32, 32}, Qt::green);
        const tw::Ref<tw::Picture> loaded = Icon_Server();
        QVERIFY(loaded);
        QCOMPARE(loaded->Width(), 16);
        QCOMPARE(Icon_Server().get(), loaded.get());
    }

    // A picture listed with two files needs both. With the 1x file alone the result is null, not a
    // picture that lacks its sharper version.
    void aPartialSet_givesNoPicture_andTheWholeSetLoadsLater()
    {
        writePicture(u"Icon_Menu_Home.png"_qs, {16, 16}, Qt::red);
        QVERIFY(!Icon_Menu_Home());
        writePicture(u"Icon_Menu_Home@2x.png"_qs, {32, 32}, Qt::green);
        QVERIFY(Icon_Menu_Home());
    }

    // A null Ref can be tested and passed around; the exception comes at the first use through it.
    // No case here writes this icon's files, so the lookup has nothing to find.
    void aMissingPicture_throwsWhenUsed()
    {
        const tw::Ref<tw::Picture> none = Icon_Exe_File();
        QVERIFY(!none);
        QVERIFY_THROWS_EXCEPTION(tw::NilObjectException, none->Width());
    }

    // Each scale's file has its own colour, so the colour drawn tells which file was used.
    void eachSurface_drawsTheFileOfItsScale_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QColor>("threeFiles");
        QTest::addColumn<QColor>("twoFiles");
        QTest::newRow("1x") << 1.0 << QColor(Qt::red) << QColor(Qt::red);
        QTest::newRow("2x") << 2.0 << QColor(Qt::green) << QColor(Qt::green);
        // A two-file picture has no 3x: the 2x one stands in.
        QTest::newRow("3x") << 3.0 << QColor(Qt::blue) << QColor(Qt::green);
    }
    void eachSurface_drawsTheFileOfItsScale()
    {
        QFETCH(qreal, ratio);
        QFETCH(QColor, threeFiles);
        QFETCH(QColor, twoFiles);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        // Scale 2 writes a 46x46 green star as @2x, for instance. The accessors load in the first
        // row that runs; later rows draw the kept pictures, so one loaded picture has to serve all
        // the ratios.
        for (int scale = 1; scale <= 3; ++scale) {
            const QString suffix = scale == 1 ? u".png"_qs : QStringLiteral("@%1x.png").arg(scale);
            writePicture(u"Icon_Star_Rating_on"_qs + suffix, QSize(23, 23) * scale, colours[scale - 1]);
            // A third file beside a two-file picture is never looked at.
            writePicture(u"Icon_Menu_Folder"_qs + suffix, QSize(16, 16) * scale, colours[scale - 1]);
        }
        QCOMPARE(drawnAt(*Icon_Star_Rating_on(), ratio), threeFiles);
        QCOMPARE(drawnAt(*Icon_Menu_Folder(), ratio), twoFiles);
        QVERIFY(!files_->reads.contains(u"Icon_Menu_Folder@3x.png"_qs));
    }

    // Unlike a picture, a sound keeps its failure too: a good file that turns up later is neither
    // read nor reported on.
    void aMissingSound_staysMissingForTheRun()
    {
        QVERIFY(!QFile::exists(path(u"Sound_RedAlert.wav"_qs)));
        QVERIFY(!Sound_RedAlert());
        QCOMPARE(log_.size(), 1);
        writeBytes(u"Sound_RedAlert.wav"_qs, wav());
        // Forgets the reads of the first call, so the emptiness check speaks of the second alone.
        files_->reads.clear();
        QVERIFY(!Sound_RedAlert());
        QVERIFY(files_->reads.isEmpty());
        QCOMPARE(log_.size(), 1);
    }

    // Goes to Resources_OpenSound directly, which can be asked again for a rewritten file; the
    // accessor would repeat its first answer in all the rows.
    void soundLookup_givesAPlayableSound_onlyForAWave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("found");
        QTest::newRow("the chime") << wav() << true;
        QTest::newRow("not a wave") << QByteArray("RIFF....JUNK") << false;
        // The chime has 15435 samples of two bytes, 30870 bytes of data, so its first 100 bytes
        // cannot hold what the header announces.
        QTest::newRow("cut short") << wav().left(100) << false;
    }
    void soundLookup_givesAPlayableSound_onlyForAWave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, found);
        writeBytes(u"Lookup.wav"_qs, bytes);
        const std::unique_ptr<tw::SoundFile> sound = Resources_OpenSound(u"Lookup.wav"_qs);
        QCOMPARE(bool(sound), found);
        if (!sound)
            return;
        RecordingSoundPlayer player;
        // Must be in place before Play, which reaches the player through the installed service.
        tw::ScopedService<tw::SoundPlayer> playing(player);
        sound->Play();
        QCOMPARE(player.played, QStringList{path(u"Lookup.wav"_qs)});
    }

    void folder_isFoundInItsThreePlaces_inOrder_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected");
        // Two places lie inside the program's folder, bin, and the third lies beside it under
        // share.
        const QString own = u"bin/Tarnwell Resources"_qs, plain = u"bin/Resources"_qs,
                      installed = u"share/tarnwell/Tarnwell Resources"_qs;
        QTest::newRow("all three") << QStringList{own, plain, installed} << own;
        QTest::newRow("plain and installed") << QStringList{plain, installed} << plain;
        QTest::newRow("installed only") << QStringList{installed} << installed;
        QTest::newRow("none") << QStringList{} << QString();
        // Expects nothing, like the row before it; the test function recognises this row by its
        // tag and adds the file.
        QTest::newRow("a file of that name") << QStringList{} << QString();
    }
    void folder_isFoundInItsThreePlaces_inOrder()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkpath(u"bin"_qs));
        for (const QString& place : present)
            QVERIFY(dir.mkpath(place));
        // writeBytes passes the name through path(), but QDir::filePath returns an absolute path
        // unchanged, so the file lands under root and not in folder_.
        if (QByteArray(QTest::currentDataTag()) == "a file of that name")
            writeBytes(root.filePath(u"bin/Tarnwell Resources"_qs), "x");
        const QString found = Resources_FolderBeside(dir.filePath(u"bin"_qs));
        // An empty expectation is handled apart, since filePath of an empty name would give the
        // root folder and not an empty string.
        QCOMPARE(found, expected.isEmpty() ? QString() : dir.filePath(expected));
    }
};

TW_TEST_MAIN(TestResourceAccessors)
#include "tst_resource_accessors.moc"
