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

#include <functional>
#include <utility>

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

    // Each step the command line asks for, in this order; the first failure ends the run.
    const std::pair<const QCommandLineOption&, std::function<QString(const QString&)>> steps[] = {
        {accessorsOption, [&](const QString& path) { return AccessorList_Write(manifest, path); }},
        {outOption, [&](const QString& dir) { return Resources_Write(manifest, artDir, dir); }},
        {iconsOption, [&](const QString& dir) { return AppIcons_Write(artDir, dir); }},
        {sheetOption, [&](const QString& path) { return ContactSheet_Write(manifest, artDir, path); }},
    };
    for (const auto& [option, step] : steps) {
        if (!parser.isSet(option))
            continue;
        if (const QString error = step(parser.value(option)); !error.isEmpty())
            return failed(error);
    }
    return 0;
}
