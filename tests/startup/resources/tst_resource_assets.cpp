// The built resources folder against the manifest, and the art tool itself.

#include "resource_test_env.h"
#include "startup/resources/image_file_names.h"
#include "startup/resources/wav_format.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

#include "support/test_main.h"

namespace {

// Stops at the first pixel that is not fully transparent. A blank picture can have the right size
// and an alpha channel, so the other checks would not notice it.
bool hasVisiblePixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

// Holds for 16-bit mono only, where a sample is two bytes: index 3 starts at dataOffset + 6. The
// index must stay below dataBytes / 2. WAV data is little-endian whatever the machine.
qint16 sampleAt(const QByteArray& wav, const WavFormat& format, qint64 index)
{
    return qFromLittleEndian<qint16>(wav.constData() + format.dataOffset + index * 2);
}

// Gives the tool's exit code, or -1 when it does not start, crashes or takes over 30 seconds. The
// refusal tests expect exactly 1, so a crash does not pass for a refusal. On a failed wait errors
// is left as it was.
int runArtc(const QStringList& arguments, QString* errors = nullptr)
{
    QProcess artc;
    artc.start(qEnvironmentVariable("TW_ARTC"), arguments);
    if (!artc.waitForFinished(30000))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(artc.readAllStandardError());
    return artc.exitStatus() == QProcess::NormalExit ? artc.exitCode() : -1;
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A blue square drawing of size × size points.
QByteArray squareDrawing(int size)
{
    // One arg call replaces all the %1 marks, so the view box and the rectangle agree: size 4
    // gives "0 0 4 4" and a 4 by 4 square.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                          "viewBox=\"0 0 %1 %1\"><rect width=\"%1\" height=\"%1\" fill=\"#3a84e0\"/></svg>")
        .arg(size)
        .toUtf8();
}

} // namespace

// Cases either read the built output that the environment variables name or run artc in a
// temporary folder of their own. They share no members, so none depends on another having run.
class TestResourceAssets : public QObject {
    Q_OBJECT

private slots:
    void manifest_holdsTheImagesInTheirResolutionSets()
    {
        const Manifest manifest = readManifest();
        QCOMPARE(manifest.images.size(), 111);
        QCOMPARE(manifest.sounds.size(), 1);
        QCOMPARE(manifest.sounds[0].name, u"Sound_RedAlert"_qs);
        QMap<int, int> bySetSize;
        int pieces = 0;
        // Bar pieces are counted apart from the other images: 36 pieces, and 3 + 60 + 12 = 75
        // others, make the 111.
        for (const ManifestImage& image : manifest.images) {
            const bool piece = image.name.startsWith(u"navbar_") || image.name.startsWith(u"navbtn_");
            pieces += piece;
            if (!piece)
                ++bySetSize[image.fileCount];
            else
                QCOMPARE(image.fileCount, 2);
            if (image.name.startsWith(u"Alias_Icon_"))
                QCOMPARE(image.fileCount, 1);
        }
        QCOMPARE(pieces, 36);
        QCOMPARE(bySetSize, (QMap<int, int>{{1, 3}, {2, 60}, {3, 12}}));
    }

    // The bar lays itself out from these sizes; icons of odd height land on
    // whole pixels, and the states of one element share one size.
    void navigationBarPieces_fitTheBar()
    {
        QMap<QString, QSize> elementSize;
        for (const ManifestImage& image : readManifest().images) {
            if (!image.name.startsWith(u"navbar_") && !image.name.startsWith(u"navbtn_"))
                continue;
            // Drops the last part of the name, then the pressed mark, so navbtn_x_pressed_y and
            // navbtn_x_y both become navbtn_x and are held to one size.
            const QString element = image.name.section(u'_', 0, -2).remove(u"_pressed"_qs);
            // The first piece of an element sets the size; those after it must match.
            QVERIFY2(!elementSize.contains(element) || elementSize[element] == image.size, qPrintable(image.name));
            elementSize[element] = image.size;
            // The underscores around back matter: without them the background pieces would count
            // as icons.
            const bool icon = image.name.contains(u"icon") || image.name.contains(u"_back_") ||
                              image.name.contains(u"_forward_");
            if (icon) {
                QCOMPARE(image.size.height(), 11);
                QVERIFY(image.size.width() <= (image.name.contains(u"forward") ? 13 : 16));
                continue;
            }
            QCOMPARE(image.size.height(), 24);
            // Backgrounds and separators are a single column wide; the remaining pieces that are
            // not icons are five.
            const bool oneColumn = image.name.contains(u"background") || image.name.contains(u"separator");
            QCOMPARE(image.size.width(), oneColumn ? 1 : 5);
        }
    }

    void resourcesFolder_holdsExactlyTheManifestsFiles()
    {
        QSet<QString> expected;
        for (const ManifestImage& image : readManifest().images) {
            for (const QString& name : Resources_ImageFileNames(image.name, image.fileCount))
                expected.insert(name);
        }
        // Three images of one file, 60 of two and 12 of three give 159 names, and the 36 bar
        // pieces add 72: 231. A set merges duplicates, so a name produced twice would lower the
        // count. The sound is added afterwards.
        QCOMPARE(expected.size(), 231);
        expected.insert(u"Sound_RedAlert.wav"_qs);
        // Hidden files are listed too, so a stray dot file fails the test as well.
        const QStringList present = QDir(builtResourcesDir()).entryList(QDir::Files | QDir::Hidden);
        const QSet<QString> found(present.begin(), present.end());
        // The first difference shows files that are not listed, the second shows listed files that
        // are absent.
        QCOMPARE(found - expected, QSet<QString>());
        QCOMPARE(expected - found, QSet<QString>());
    }

    void everyPicture_hasItsSizeAtEachScale_andAlpha()
    {
        const QDir dir(builtResourcesDir());
        for (const ManifestImage& image : readManifest().images) {
            for (int scale = 1; scale <= image.fileCount; ++scale) {
                const QString name = Resources_ImageFileName(image.name, scale);
                const QImage png(dir.filePath(name));
                QVERIFY2(!png.isNull(), qPrintable(name));
                // The manifest gives the size at 1x: a 16x16 image must be 32x32 pixels in its @2x
                // file.
                QCOMPARE(png.size(), image.size * scale);
                QVERIFY2(png.hasAlphaChannel(), qPrintable(name));
                QVERIFY2(hasVisiblePixel(png), qPrintable(name));
            }
        }
    }

    void programIcon_hasItsHicolorSet()
    {
        const QDir icons(qEnvironmentVariable("TW_ICONS_DIR"));
        for (const int pixels : {16, 32, 48, 256}) {
            const QImage icon(icons.filePath(QStringLiteral("%1x%1/apps/tarnwell.png").arg(pixels)));
            QCOMPARE(icon.size(), QSize(pixels, pixels));
            QVERIFY(icon.hasAlphaChannel());
            // Transparent corners around an opaque middle: the tile, not a square.
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(icon.pixel(pixels / 2, pixels / 2)), 255);
        }
        // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and
        // an empty drawing.
        QVERIFY(QFileInfo(icons.filePath(u"scalable/apps/tarnwell.svg"_qs)).size() > 0);
    }

    void sound_isAShortQuietChime_withoutClicks()
    {
        QFile file(QDir(builtResourcesDir()).filePath(u"Sound_RedAlert.wav"_qs));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        const std::optional<WavFormat> format = Wav_ReadFormat(wav);
        QVERIFY(format);
        // These three values come first because the sample count and sampleAt below assume one
        // channel of 16 bits.
        QCOMPARE(format->channels, 1);
        QCOMPARE(format->sampleRate, 44100);
        QCOMPARE(format->bitsPerSample, 16);
        const qint64 samples = format->dataBytes / 2;
        // 0.35 seconds at 44100 samples a second is 15435. Rounding keeps a product that falls
        // just under the whole number from losing a sample.
        QCOMPARE(samples, qint64(std::lround(0.35 * 44100)));
        int peak = 0;
        // The absolute value is taken as an int, since 32768, the size of the lowest sample, does
        // not fit in 16 bits.
        for (qint64 i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(int(sampleAt(wav, *format, i))));
        // Decibels against full scale: a peak of 16384, half of 32768, is about -6. The limits
        // allow peaks from about 14640 to 18420, and pure silence gives minus infinity and fails.
        const double peakDb = 20 * std::log10(peak / 32768.0);
        QVERIFY2(peakDb > -7 && peakDb < -5, qPrintable(QString::number(peakDb)));
        // Silence at both ends: a jump there is heard as a click.
        QVERIFY(std::abs(sampleAt(wav, *format, 0)) < 100);
        QVERIFY(std::abs(sampleAt(wav, *format, samples - 1)) < 100);
    }

    void wavFormat_refusesWhatIsNoWholePcmWave_data()
    {
        QTest::addColumn<QByteArray>("file");
        WavFormat format;
        format.dataBytes = 4;
        // The smallest useful wave, a header announcing four data bytes and then those bytes. The
        // bad rows, apart from the empty one, each spoil one thing in it.
        const QByteArray good = Wav_Header(format) + QByteArray(4, '\0');
        QTest::newRow("whole") << good;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4);
        QTest::newRow("not WAVE") << good.left(8) + "AVI " + good.mid(12);
        // The header still announces four bytes but three follow.
        QTest::newRow("data cut short") << good.left(good.size() - 1);
        QByteArray notPcm = good;
        // The format code takes bytes 20 and 21, low byte first, so this one change turns 1, PCM,
        // into 3.
        notPcm[20] = 3;  // IEEE float
        QTest::newRow("not PCM") << notPcm;
    }
    void wavFormat_refusesWhatIsNoWholePcmWave()
    {
        QFETCH(QByteArray, file);
        const bool whole = QByteArray(QTest::currentDataTag()) == "whole";
        QCOMPARE(Wav_ReadFormat(file).has_value(), whole);
    }

    void artc_failsForARowWithoutItsDrawing_andWritesNothing()
    {
        QTemporaryDir dir;
        writeText(dir.filePath(u"images.tsv"_qs), "Missing_Art\t1,2\t16x16\t-\ttest\n");
        const QString out = dir.filePath(u"out"_qs);
        QString errors;
        QCOMPARE(runArtc({u"--manifest"_qs, dir.filePath(u"images.tsv"_qs), u"--art"_qs, dir.path(), u"--out"_qs, out},
                         &errors),
                 1);
        QVERIFY2(errors.contains(u"Missing_Art"), qPrintable(errors));
        // Listing a folder that does not exist gives an empty list, so this holds whether or not
        // the tool made the folder.
        QVERIFY(QDir(out).entryList(QDir::Files).isEmpty());
    }

    void artc_refusesADrawingItMayNotUse_data()
    {
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<QString>("complaint");
        // A 16-point drawing for a row that the test lists as 32x32.
        QTest::newRow("another size") << squareDrawing(16) << u"viewBox"_qs;
        QByteArray text = squareDrawing(32);
        text.replace("</svg>", "<text x=\"1\" y=\"9\">A</text></svg>");
        QTest::newRow("text") << text << u"<text"_qs;
        // The same blue given through a style attribute, so only the way of writing it differs
        // from an acceptable drawing.
        QByteArray css = squareDrawing(32);
        css.replace("fill=\"#3a84e0\"", "style=\"fill:#3a84e0\"");
        QTest::newRow("CSS") << css << u"style="_qs;
        QTest::newRow("not a drawing") << QByteArray("<svg") << u"QtSvg"_qs;
    }
    void artc_refusesADrawingItMayNotUse()
    {
        QFETCH(QByteArray, drawing);
        QFETCH(QString, complaint);
        QTemporaryDir dir;
        writeText(dir.filePath(u"Square.svg"_qs), drawing);
        writeText(dir.filePath(u"images.tsv"_qs), "Square\t1,2\t32x32\t-\ttest\n");
        QString errors;
        // Exit code 1 alone would not tell the refusals apart; the complaint looked for below ties
        // the failure to the fault in that row.
        QCOMPARE(runArtc({u"--manifest"_qs, dir.filePath(u"images.tsv"_qs), u"--art"_qs, dir.path(), u"--out"_qs,
                          dir.filePath(u"out"_qs)},
                         &errors),
                 1);
        QVERIFY2(errors.contains(complaint), qPrintable(errors));
    }

    void artc_rendersEffects_andRemovesFilesNoLongerListed()
    {
        QTemporaryDir dir;
        writeText(dir.filePath(u"Square.svg"_qs), squareDrawing(4));
        // The second and third rows name Square and an effect, so three pictures come from the one
        // drawing.
        writeText(dir.filePath(u"images.tsv"_qs), "Square\t1\t4x4\t-\tnormal\n"
                                                   "Square_Pressed\t1\t4x4\tSquare:pressed\tpressed\n"
                                                   "Square_Off\t1\t4x4\tSquare:disabled\tdisabled\n");
        const QString out = dir.filePath(u"out"_qs);
        QVERIFY(QDir().mkpath(out));
        // Put there before the run, so that its absence from the listing shows the tool removed
        // it.
        writeText(out + u"/Old.png"_qs, "stale");
        QCOMPARE(runArtc({u"--manifest"_qs, dir.filePath(u"images.tsv"_qs), u"--art"_qs, dir.path(), u"--out"_qs, out}),
                 0);
        // QDir lists by name, so the expected names stand in that order.
        QCOMPARE(QDir(out).entryList(QDir::Files),
                 (QStringList{u"Square.png"_qs, u"Square_Off.png"_qs, u"Square_Pressed.png"_qs}));
        const QColor normal = QImage(out + u"/Square.png"_qs).pixelColor(1, 1);
        const QColor pressed = QImage(out + u"/Square_Pressed.png"_qs).pixelColor(1, 1);
        const QColor off = QImage(out + u"/Square_Off.png"_qs).pixelColor(1, 1);
        // The plain picture must keep the drawing's fill exactly; the two effects are then
        // measured against it.
        QCOMPARE(normal, QColor(0x3a, 0x84, 0xe0));
        QVERIFY(pressed.value() < normal.value());
        // The blue has a saturation of about 189 out of 255, so the disabled one must come out
        // below 63, close to grey, and also lighter.
        QVERIFY(off.hsvSaturation() < normal.hsvSaturation() / 3);
        QVERIFY(off.lightness() > normal.lightness());
    }

    void artc_writesAContactSheet()
    {
        QTemporaryDir dir;
        const QString sheet = dir.filePath(u"sheet.png"_qs);
        // Runs on the real manifest and drawings, with a sheet to write and no output folder.
        QCOMPARE(runArtc({u"--manifest"_qs, manifestPath(), u"--art"_qs,
                          qEnvironmentVariable("TW_SOURCE_DIR") + u"/src/startup/resources/art"_qs, u"--contact-sheet"_qs,
                          sheet}),
                 0);
        const QImage image(sheet);
        QVERIFY(image.width() >= 1000 && image.height() >= 1000);
        // Samples near the left edge, at the top and at the bottom: the sheet starts on a light
        // ground and ends on a dark one.
        QCOMPARE(image.pixelColor(1, 1), QColor(0xf6, 0xf6, 0xf6));
        QCOMPARE(image.pixelColor(1, image.height() - 2), QColor(0x2b, 0x2b, 0x2b));
    }
};

TW_TEST_MAIN(TestResourceAssets)
#include "tst_resource_assets.moc"
