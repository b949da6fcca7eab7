/*
 * Holds the text format of the preferences file: UTF-8 lines of key, tab and value.
 * PreferencesWriter gathers the lines in memory, and Prefs_WriteFileAtomically then stores them in
 * one go. Reading runs the other way, from Prefs_ReadFile through Prefs_SplitLines to the key and
 * value of each line, with numbers and Base64 decoded last.
 */
#include "app/preferences_format.h"

#include "framework/core/exceptions.h"
#include "framework/core/write_whole.h"

#include <QFile>
#include <QSaveFile>

namespace {

[[noreturn]] void throwFileError(const QFileDevice& file, const QString& what)
{
    throw tw::IOException(what + u' ' + file.fileName() + QStringLiteral(": ") + file.errorString(), file.error());
}

// ASCII digits only; QChar::isDigit would also accept those of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString Prefs_DefaultTextFileExtensions()
{
    return QStringLiteral(
        "ajx,am,asa,asc,asp,aspx,awk,bash,bat,c,cc,cdf,cf,cfg,cfm,cgi,cnf,conf,cp,cpp,css,csv,ctl,dat,dhtml,diz,"
        "file,forward,grp,h,hh,hpp,hqx,hta,htaccess,htc,htm,html,htpasswd,htt,htx,in,inc,info,ini,ink,java,js,jsp,"
        "l,lasso,log,logfile,m,m3u,m4,m4a,mak,map,model,msg,nfo,nsi,old,p,pas,patch,perl,php,php2,php3,php4,php5,"
        "php6,phtml,pix,pl,pm,po,ps,pwd,py,qmail,rb,rbl,rbw,readme,reg,rss,rtf,ruby,session,setup,sh,shtm,shtml,"
        "sql,ssh,stm,style,svg,tcl,text,threads,tmpl,tpl,txt,ubb,uu,uue,vbs,xhtml,xml,xrc,xsl,y");
}

void PreferencesWriter::Line(QStringView key, const QString& value)
{
    bytes_ += key.toUtf8();
    bytes_ += '\t';
    bytes_ += value.toUtf8();
    bytes_ += "\r\n";
}

void PreferencesWriter::Integer(QStringView key, qint64 value)
{
    Line(key, QString::number(value));
}

void PreferencesWriter::Flag(QStringView key, bool value)
{
    Line(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// A value with a line end would break into two lines on reading, so it is refused and nothing is
// written.
bool PreferencesWriter::Text(QStringView key, const QString& value)
{
    if (!Prefs_FitsOnOneLine(value))
        return false;
    Line(key, value);
    return true;
}

// Carries any text on one line, line ends and tabs included: "a", line feed, "b" becomes "YQpi".
void PreferencesWriter::Base64(QStringView key, const QString& value)
{
    Line(key, QString::fromLatin1(value.toUtf8().toBase64()));
}

bool Prefs_FitsOnOneLine(const QString& text)
{
    return !text.contains(u'\r') && !text.contains(u'\n');
}

QStringList Prefs_SplitLines(const QByteArray& content)
{
    QString text = QString::fromUtf8(content);
    // A byte order mark left in place would become part of the first key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one line end, while CR or LF alone also ends a line. Blank lines in
        // between are kept as empty strings.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The first line is read even from an empty file; after a final line end
    // there is nothing more to read.
    if (start < text.size() || lines.isEmpty())
        lines << text.mid(start);
    return lines;
}

QString Prefs_LineKey(const QString& line)
{
    const qsizetype tab = line.indexOf(u'\t');
    return tab < 0 ? line : line.left(tab);
}

// The value ends at a second tab if there is one: key, tab, "a", tab, "b" gives "a". Without a tab
// the whole line is the key and the value is empty.
QString Prefs_LineValue(const QString& line)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return {};
    const qsizetype next = line.indexOf(u'\t', tab + 1);
    return next < 0 ? line.mid(tab + 1) : line.mid(tab + 1, next - tab - 1);
}

// Reads a sign and the digits after it and ignores the rest, so "12abc" gives 12. No digits, or a
// number too large for qint64, gives 0.
qint64 Prefs_IntegerValue(QStringView value)
{
    qsizetype end = 0;
    if (end < value.size() && (value[end] == u'-' || value[end] == u'+'))
        ++end;
    const qsizetype digits = end;
    while (end < value.size() && isDigit(value[end]))
        ++end;
    if (end == digits)
        return 0;
    bool ok = false;
    const qint64 n = value.left(end).toLongLong(&ok);
    return ok ? n : 0;
}

// Characters outside the Base64 alphabet are skipped, so damaged text gives a different value and
// not an error.
QString Prefs_Base64Value(const QString& value)
{
    return QString::fromUtf8(QByteArray::fromBase64(value.toLatin1()));
}

// QSaveFile writes to a temporary file and replaces the real one only in commit(). A throw before
// that leaves the old preferences as they were.
void Prefs_WriteFileAtomically(const tw::FolderItem& file, const QByteArray& content)
{
    QSaveFile out(file.NativePath());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throwFileError(out, QStringLiteral("Cannot create"));
    if (!tw::WriteWhole(out, content))
        throwFileError(out, QStringLiteral("Cannot write"));
    if (!out.commit())
        throwFileError(out, QStringLiteral("Cannot replace"));
}

QByteArray Prefs_ReadFile(const tw::FolderItem& file)
{
    QFile in(file.NativePath());
    if (!in.open(QIODevice::ReadOnly))
        throwFileError(in, QStringLiteral("Cannot open"));
    QByteArray content = in.readAll();
    // readAll returns whatever it got before a failure, so without this check a partial file would
    // pass for a whole one.
    if (in.error() != QFileDevice::NoError)
        throwFileError(in, QStringLiteral("Cannot read"));
    return content;
}
