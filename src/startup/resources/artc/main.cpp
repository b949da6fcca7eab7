// tw_artc: renders the program's drawings to the PNG files of its resources
// folder, computes its sound, writes the hicolor icons and the accessor list,
// and on request a contact sheet of all images.

#include "startup/resources/artc/accessor_list.h"
#include "startup/resources/artc/app_icons.h"
#include "startup/resources/artc/contact_sheet.h"
#include "startup/resources/artc/resource_writer.h"
#include "startup/resources/manifest.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // No window is ever shown; text on the contact sheet needs the fonts only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the program's images and sound."));
    parser.addHelpOption();
    const QCommandLineOption manifestOption(u"manifest"_qs, u"The manifest images.tsv."_qs, u"file"_qs);
    const QCommandLineOption artOption(u"art"_qs, u"The folder of the drawings."_qs, u"folder"_qs);
    const QCommandLineOption outOption(u"out"_qs, u"Write the resources folder."_qs, u"folder"_qs);
    const QCommandLineOption iconsOption(u"icons"_qs, u"Write the hicolor icon set."_qs, u"folder"_qs);
    const QCommandLineOption accessorsOption(u"accessors"_qs, u"Write the accessor list."_qs, u"file"_qs);
    const QCommandLineOption sheetOption(u"contact-sheet"_qs, u"Write a contact sheet."_qs, u"file"_qs);
    parser.addOptions({manifestOption, artOption, outOption, iconsOption, accessorsOption, sheetOption});
    parser.process(app);

    QTextStream err(stderr);
    const auto failed = [&err](const QString& error) {
        err << "tw_artc: " << error << '\n';
        return 1;
    };
    if (!parser.isSet(manifestOption))
        return failed(u"--manifest is required"_qs);
    const ManifestResult read = Manifest_Read(parser.value(manifestOption));
    if (!read.manifest)
        return failed(read.error);
    const Manifest& manifest = *read.manifest;
    const QString artDir = parser.value(artOption);
    const bool needsArt = parser.isSet(outOption) || parser.isSet(iconsOption) || parser.isSet(sheetOption);
    if (needsArt && artDir.isEmpty())
        return failed(u"--art is required to render"_qs);

    if (parser.isSet(accessorsOption)) {
        if (const QString e = AccessorList_Write(manifest, parser.value(accessorsOption)); !e.isEmpty())
            return failed(e);
    }
    if (parser.isSet(outOption)) {
        if (const QString e = Resources_Write(manifest, artDir, parser.value(outOption)); !e.isEmpty())
            return failed(e);
    }
    if (parser.isSet(iconsOption)) {
        if (const QString e = AppIcons_Write(artDir, parser.value(iconsOption)); !e.isEmpty())
            return failed(e);
    }
    if (parser.isSet(sheetOption)) {
        if (const QString e = ContactSheet_Write(manifest, artDir, parser.value(sheetOption)); !e.isEmpty())
            return failed(e);
    }
    return 0;
}
