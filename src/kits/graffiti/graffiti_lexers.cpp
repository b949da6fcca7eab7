/*
 * Chooses a QScintilla lexer for a mode number and translates that lexer's own style numbers into
 * the kit's style groups, so that colours can be given per group instead of per language.
 * GraffitiLexerForMode makes the lexer; GraffitiStyleGroupOf later takes any lexer and finds its
 * table through the name the lexer reports, not through the mode. There is one constant table for
 * each family of styles, built on first use and kept until the program ends. A style that its
 * table does not list is drawn as Text, so the tables hold only what should stand out.
 */
#include "kits/graffiti/graffiti_lexers.h"

#include "kits/graffiti/graffiti_modes.h"

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexerruby.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>

#include <QHash>

#include <cstring>
#include <initializer_list>

namespace kits {

namespace {

using G = GraffitiStyleGroup;

// One row of a table. The style is a plain int because each lexer class has an enum of its own,
// and the numbers mean something only together with their lexer: 1 is a comment for the C++ lexer
// but a tag for the HTML lexer. Rows of different lexers must therefore never share a table.
struct GraffitiStyleEntry {
    int style;
    GraffitiStyleGroup group;
};

using GraffitiStyleTable = QHash<int, GraffitiStyleGroup>;

// Turns the rows into a hash for lookup by style number. A style listed twice would keep the group
// of its later row, since QHash::insert replaces the value of a key it already has.
GraffitiStyleTable graffitiTable(std::initializer_list<GraffitiStyleEntry> entries)
{
    GraffitiStyleTable table;
    for (const GraffitiStyleEntry& e : entries)
        table.insert(e.style, e.group);
    return table;
}

// C, C++, Java and JavaScript share one lexer and its styles.
const GraffitiStyleTable& graffitiCppStyles()
{
    using L = QsciLexerCPP;
    // Built once, on the first call, and never moved: GraffitiStyleGroupOf recognises this family
    // by the address of this table. In "int n = 42;" the keyword, the number and the operators get
    // their groups, while the identifier n has no row and is drawn as Text. Keywords and task
    // markers inside comments stay in the Comment group, and escape sequences in the String group,
    // so neither breaks up the colour around it.
    static const GraffitiStyleTable table = graffitiTable({
        {L::Comment, G::Comment},
        {L::CommentLine, G::Comment},
        {L::CommentDoc, G::Comment},
        {L::CommentLineDoc, G::Comment},
        {L::CommentDocKeyword, G::Comment},
        {L::CommentDocKeywordError, G::Comment},
        {L::PreProcessorComment, G::Comment},
        {L::PreProcessorCommentLineDoc, G::Comment},
        {L::TaskMarker, G::Comment},
        {L::Number, G::Number},
        {L::UUID, G::Number},
        {L::Keyword, G::Keyword},
        {L::GlobalClass, G::Keyword},
        {L::DoubleQuotedString, G::String},
        {L::SingleQuotedString, G::String},
        {L::UnclosedString, G::String},
        {L::VerbatimString, G::String},
        {L::RawString, G::String},
        {L::TripleQuotedVerbatimString, G::String},
        {L::HashQuotedString, G::String},
        {L::Regex, G::String},
        {L::EscapeSequence, G::String},
        {L::UserLiteral, G::Number},
        {L::PreProcessor, G::Preprocessor},
        {L::Operator, G::Operator},
    });
    return table;
}

// Selectors are drawn as tags, property names as attributes and their values as numbers: in "h1 {
// color: red }" h1 is Tag, color is Attribute, red is Number and the braces are Operator.
// Properties and pseudo-classes the lexer does not know share the group of the known ones, so a
// newer property looks no different from an old one.
const GraffitiStyleTable& graffitiCssStyles()
{
    using L = QsciLexerCSS;
    static const GraffitiStyleTable table = graffitiTable({
        {L::Tag, G::Tag},
        {L::ClassSelector, G::Tag},
        {L::IDSelector, G::Tag},
        {L::PseudoClass, G::Keyword},
        {L::UnknownPseudoClass, G::Keyword},
        {L::PseudoElement, G::Keyword},
        {L::ExtendedPseudoClass, G::Keyword},
        {L::ExtendedPseudoElement, G::Keyword},
        {L::CSS1Property, G::Attribute},
        {L::CSS2Property, G::Attribute},
        {L::CSS3Property, G::Attribute},
        {L::UnknownProperty, G::Attribute},
        {L::ExtendedCSSProperty, G::Attribute},
        {L::Attribute, G::Attribute},
        {L::Value, G::Number},
        {L::Important, G::Keyword},
        {L::AtRule, G::Preprocessor},
        {L::MediaRule, G::Preprocessor},
        {L::Variable, G::Keyword},
        {L::Comment, G::Comment},
        {L::DoubleQuotedString, G::String},
        {L::SingleQuotedString, G::String},
        {L::Operator, G::Operator},
    });
    return table;
}

// HTML with its embedded scripts; XML uses the same styles.
const GraffitiStyleTable& graffitiHtmlStyles()
{
    using L = QsciLexerHTML;
    // The lexer numbers the styles of an embedded language twice, once for scripts the browser
    // runs and once, under the ASP names, for those the server runs. Both sets need rows, and they
    // are given the same groups so that a script looks the same in either place. Default styles
    // and plain words of the scripts have no row and are drawn as Text. A row added for one set
    // should be added for its twin too.
    static const GraffitiStyleTable table = graffitiTable({
        {L::Tag, G::Tag},
        {L::UnknownTag, G::Tag},
        {L::XMLTagEnd, G::Tag},
        {L::XMLStart, G::Preprocessor},
        {L::XMLEnd, G::Preprocessor},
        {L::Attribute, G::Attribute},
        {L::UnknownAttribute, G::Attribute},
        {L::HTMLNumber, G::Number},
        {L::HTMLDoubleQuotedString, G::String},
        {L::HTMLSingleQuotedString, G::String},
        {L::HTMLValue, G::String},
        {L::HTMLComment, G::Comment},
        {L::ASPXCComment, G::Comment},
        {L::Entity, G::Number},
        {L::CDATA, G::String},
        {L::Script, G::Tag},
        {L::ASPAtStart, G::Preprocessor},
        {L::ASPStart, G::Preprocessor},
        {L::PHPStart, G::Preprocessor},
        {L::SGMLCommand, G::Keyword},
        {L::SGMLParameter, G::Attribute},
        {L::SGMLDoubleQuotedString, G::String},
        {L::SGMLSingleQuotedString, G::String},
        {L::SGMLComment, G::Comment},
        {L::SGMLParameterComment, G::Comment},
        {L::SGMLEntity, G::Number},
        {L::SGMLSpecial, G::Operator},
        {L::JavaScriptStart, G::Preprocessor},
        {L::JavaScriptComment, G::Comment},
        {L::JavaScriptCommentLine, G::Comment},
        {L::JavaScriptCommentDoc, G::Comment},
        {L::JavaScriptNumber, G::Number},
        {L::JavaScriptKeyword, G::Keyword},
        {L::JavaScriptDoubleQuotedString, G::String},
        {L::JavaScriptSingleQuotedString, G::String},
        {L::JavaScriptUnclosedString, G::String},
        {L::JavaScriptRegex, G::String},
        {L::JavaScriptSymbol, G::Operator},
        {L::ASPJavaScriptStart, G::Preprocessor},
        {L::ASPJavaScriptComment, G::Comment},
        {L::ASPJavaScriptCommentLine, G::Comment},
        {L::ASPJavaScriptCommentDoc, G::Comment},
        {L::ASPJavaScriptNumber, G::Number},
        {L::ASPJavaScriptKeyword, G::Keyword},
        {L::ASPJavaScriptDoubleQuotedString, G::String},
        {L::ASPJavaScriptSingleQuotedString, G::String},
        {L::ASPJavaScriptUnclosedString, G::String},
        {L::ASPJavaScriptRegex, G::String},
        {L::ASPJavaScriptSymbol, G::Operator},
        {L::VBScriptStart, G::Preprocessor},
        {L::VBScriptComment, G::Comment},
        {L::VBScriptNumber, G::Number},
        {L::VBScriptKeyword, G::Keyword},
        {L::VBScriptString, G::String},
        {L::VBScriptUnclosedString, G::String},
        {L::ASPVBScriptStart, G::Preprocessor},
        {L::ASPVBScriptComment, G::Comment},
        {L::ASPVBScriptNumber, G::Number},
        {L::ASPVBScriptKeyword, G::Keyword},
        {L::ASPVBScriptString, G::String},
        {L::ASPVBScriptUnclosedString, G::String},
        {L::PythonStart, G::Preprocessor},
        {L::PythonComment, G::Comment},
        {L::PythonNumber, G::Number},
        {L::PythonDoubleQuotedString, G::String},
        {L::PythonSingleQuotedString, G::String},
        {L::PythonTripleSingleQuotedString, G::String},
        {L::PythonTripleDoubleQuotedString, G::String},
        {L::PythonKeyword, G::Keyword},
        {L::PythonOperator, G::Operator},
        {L::ASPPythonStart, G::Preprocessor},
        {L::ASPPythonComment, G::Comment},
        {L::ASPPythonNumber, G::Number},
        {L::ASPPythonDoubleQuotedString, G::String},
        {L::ASPPythonSingleQuotedString, G::String},
        {L::ASPPythonTripleSingleQuotedString, G::String},
        {L::ASPPythonTripleDoubleQuotedString, G::String},
        {L::ASPPythonKeyword, G::Keyword},
        {L::ASPPythonOperator, G::Operator},
        {L::PHPDoubleQuotedString, G::String},
        {L::PHPSingleQuotedString, G::String},
        {L::PHPKeyword, G::Keyword},
        {L::PHPNumber, G::Number},
        {L::PHPVariable, G::Attribute},
        {L::PHPDoubleQuotedVariable, G::Attribute},
        {L::PHPComment, G::Comment},
        {L::PHPCommentLine, G::Comment},
        {L::PHPOperator, G::Operator},
    });
    return table;
}

// Scalars, arrays, hashes and symbol table entries share the Attribute group, so a variable looks
// the same whatever its sigil. All the quoting forms, here documents, regular expressions and
// substitutions count as strings, and POD counts as comment.
const GraffitiStyleTable& graffitiPerlStyles()
{
    using L = QsciLexerPerl;
    // The delimiter of a here document is set apart from its body, which is String; the marker
    // group is also used for the data section after the code.
    static const GraffitiStyleTable table = graffitiTable({
        {L::Comment, G::Comment},
        {L::POD, G::Comment},
        {L::PODVerbatim, G::Comment},
        {L::Number, G::Number},
        {L::Keyword, G::Keyword},
        {L::DoubleQuotedString, G::String},
        {L::SingleQuotedString, G::String},
        {L::Backticks, G::String},
        {L::QuotedStringQ, G::String},
        {L::QuotedStringQQ, G::String},
        {L::QuotedStringQX, G::String},
        {L::QuotedStringQR, G::String},
        {L::QuotedStringQW, G::String},
        {L::SingleQuotedHereDocument, G::String},
        {L::DoubleQuotedHereDocument, G::String},
        {L::BacktickHereDocument, G::String},
        {L::HereDocumentDelimiter, G::Preprocessor},
        {L::Regex, G::String},
        {L::Substitution, G::String},
        {L::Scalar, G::Attribute},
        {L::Array, G::Attribute},
        {L::Hash, G::Attribute},
        {L::SymbolTable, G::Attribute},
        {L::DataSection, G::Preprocessor},
        {L::Operator, G::Operator},
    });
    return table;
}

// Class and function names use the Tag group, which the script has no other use for, so
// definitions stand out from plain identifiers, which are Text. Triple-quoted strings are String
// even where they serve as documentation, because the lexer gives them no separate style.
const GraffitiStyleTable& graffitiPythonStyles()
{
    using L = QsciLexerPython;
    static const GraffitiStyleTable table = graffitiTable({
        {L::Comment, G::Comment},
        {L::CommentBlock, G::Comment},
        {L::Number, G::Number},
        {L::DoubleQuotedString, G::String},
        {L::SingleQuotedString, G::String},
        {L::TripleSingleQuotedString, G::String},
        {L::TripleDoubleQuotedString, G::String},
        {L::UnclosedString, G::String},
        {L::DoubleQuotedFString, G::String},
        {L::SingleQuotedFString, G::String},
        {L::TripleSingleQuotedFString, G::String},
        {L::TripleDoubleQuotedFString, G::String},
        {L::Keyword, G::Keyword},
        {L::ClassName, G::Tag},
        {L::FunctionMethodName, G::Tag},
        {L::Decorator, G::Preprocessor},
        {L::Operator, G::Operator},
    });
    return table;
}

// Symbols share the Attribute group with global, instance and class variables, while class, module
// and method names are Tag as in the Python table. Every percent literal is a String, whatever it
// evaluates to.
const GraffitiStyleTable& graffitiRubyStyles()
{
    using L = QsciLexerRuby;
    // The lexer tells demoted keywords from the others, but both are drawn alike, so a reader sees
    // one colour for keywords.
    static const GraffitiStyleTable table = graffitiTable({
        {L::Comment, G::Comment},
        {L::POD, G::Comment},
        {L::Number, G::Number},
        {L::Keyword, G::Keyword},
        {L::DemotedKeyword, G::Keyword},
        {L::DoubleQuotedString, G::String},
        {L::SingleQuotedString, G::String},
        {L::Backticks, G::String},
        {L::HereDocument, G::String},
        {L::PercentStringq, G::String},
        {L::PercentStringQ, G::String},
        {L::PercentStringx, G::String},
        {L::PercentStringr, G::String},
        {L::PercentStringw, G::String},
        {L::Regex, G::String},
        {L::Symbol, G::Attribute},
        {L::Global, G::Attribute},
        {L::InstanceVariable, G::Attribute},
        {L::ClassVariable, G::Attribute},
        {L::ClassName, G::Tag},
        {L::ModuleName, G::Tag},
        {L::FunctionMethodName, G::Tag},
        {L::HereDocumentDelimiter, G::Preprocessor},
        {L::DataSection, G::Preprocessor},
        {L::Operator, G::Operator},
    });
    return table;
}

// Both ways of reading a variable, $name and ${name}, are Attribute, matching the variables of
// Perl and PHP. Backticks are coloured as one string, so the command inside them is not coloured
// by its parts.
const GraffitiStyleTable& graffitiBashStyles()
{
    using L = QsciLexerBash;
    static const GraffitiStyleTable table = graffitiTable({
        {L::Comment, G::Comment},
        {L::Number, G::Number},
        {L::Keyword, G::Keyword},
        {L::DoubleQuotedString, G::String},
        {L::SingleQuotedString, G::String},
        {L::Backticks, G::String},
        {L::SingleQuotedHereDocument, G::String},
        {L::HereDocumentDelimiter, G::Preprocessor},
        {L::Scalar, G::Attribute},
        {L::ParameterExpansion, G::Attribute},
        {L::Operator, G::Operator},
    });
    return table;
}

// The Plus styles belong to SQL*Plus commands and join the groups of their SQL counterparts; only
// its prompt text is set apart, as Preprocessor. The additional keyword sets 5 to 8 are drawn like
// the main keywords.
const GraffitiStyleTable& graffitiSqlStyles()
{
    using L = QsciLexerSQL;
    // A quoted identifier names a column or table rather than a value, so it is an Attribute and
    // not a String.
    static const GraffitiStyleTable table = graffitiTable({
        {L::Comment, G::Comment},
        {L::CommentLine, G::Comment},
        {L::CommentDoc, G::Comment},
        {L::CommentLineHash, G::Comment},
        {L::CommentDocKeyword, G::Comment},
        {L::CommentDocKeywordError, G::Comment},
        {L::PlusComment, G::Comment},
        {L::Number, G::Number},
        {L::Keyword, G::Keyword},
        {L::PlusKeyword, G::Keyword},
        {L::KeywordSet5, G::Keyword},
        {L::KeywordSet6, G::Keyword},
        {L::KeywordSet7, G::Keyword},
        {L::KeywordSet8, G::Keyword},
        {L::DoubleQuotedString, G::String},
        {L::SingleQuotedString, G::String},
        {L::QuotedIdentifier, G::Attribute},
        {L::PlusPrompt, G::Preprocessor},
        {L::Operator, G::Operator},
        {L::QuotedOperator, G::Operator},
    });
    return table;
}

// Apache's configuration files read as key-value lines: "#" comments,
// "<Directory>" sections, directives as keys.
const GraffitiStyleTable& graffitiPropertiesStyles()
{
    using L = QsciLexerProperties;
    static const GraffitiStyleTable table = graffitiTable({
        {L::Comment, G::Comment},
        {L::Section, G::Tag},
        {L::Assignment, G::Operator},
        {L::DefaultValue, G::Preprocessor},
        {L::Key, G::Keyword},
    });
    return table;
}

// Finds the table by the name the lexer reports to Scintilla. Java and JavaScript lexers derive
// from the C++ one and report "cpp" as well, so they need no rows of their own; the XML lexer
// derives from the HTML one but reports "xml", so it has a row that leads to the same table. The
// pointer returned stays valid until the program ends, as the tables are static.
const GraffitiStyleTable* graffitiStylesOf(const QsciLexer& lexer)
{
    // QScintilla lets a lexer have no name, and strcmp must not be given a null pointer.
    const char* language = lexer.lexer();
    if (!language)
        return nullptr;
    // The rows hold functions and not tables, so a table is built only when a lexer of its
    // language is first looked up.
    const struct {
        const char* language;
        const GraffitiStyleTable& (*table)();
    } languages[] = {
        {"cpp", graffitiCppStyles},     {"css", graffitiCssStyles},     {"hypertext", graffitiHtmlStyles},
        {"xml", graffitiHtmlStyles},    {"perl", graffitiPerlStyles},   {"python", graffitiPythonStyles},
        {"ruby", graffitiRubyStyles},   {"bash", graffitiBashStyles},   {"sql", graffitiSqlStyles},
        {"props", graffitiPropertiesStyles},
    };
    for (const auto& entry : languages) {
        if (std::strcmp(entry.language, language) == 0)
            return &entry.table();
    }
    return nullptr;
}

} // namespace

// The lexer is made without a Qt parent, so the returned pointer is its only owner and must
// outlive every use of the lexer by an editor.
std::unique_ptr<QsciLexer> GraffitiLexerForMode(int mode)
{
    // The enum has int as its fixed underlying type, so casting any number is well defined; one
    // without an enumerator, such as 5, matches no case and reaches the return at the end. With no
    // default label, a compiler can warn when a new mode is left out of the switch.
    switch (GraffitiMode(mode)) {
    case GraffitiMode::apacheconf: return std::make_unique<QsciLexerProperties>();
    case GraffitiMode::c_cpp: return std::make_unique<QsciLexerCPP>();
    case GraffitiMode::css: return std::make_unique<QsciLexerCSS>();
    // The HTML lexer colours PHP and ASP code between their tags; for
    // ColdFusion and JSP it shows the markup, their code stays plain.
    case GraffitiMode::coldfusion:
    case GraffitiMode::html:
    case GraffitiMode::jsp:
    case GraffitiMode::php:
    case GraffitiMode::vbscript: return std::make_unique<QsciLexerHTML>();
    // A class of its own although it shares the C++ styles: the keywords it knows are those of
    // Java, and the same holds for JavaScript.
    case GraffitiMode::java: return std::make_unique<QsciLexerJava>();
    case GraffitiMode::javascript: return std::make_unique<QsciLexerJavaScript>();
    case GraffitiMode::perl: return std::make_unique<QsciLexerPerl>();
    case GraffitiMode::python: return std::make_unique<QsciLexerPython>();
    case GraffitiMode::ruby: return std::make_unique<QsciLexerRuby>();
    case GraffitiMode::sh: return std::make_unique<QsciLexerBash>();
    case GraffitiMode::sql: return std::make_unique<QsciLexerSQL>();
    case GraffitiMode::xml: return std::make_unique<QsciLexerXML>();
    case GraffitiMode::text: return nullptr;
    }
    return nullptr;
}

// Works for a lexer from any source, not only for those made above, because it asks the lexer and
// not a mode. For mode 93 the lexer is the HTML one, so a PHP keyword is looked up in the HTML
// table and gives Keyword.
GraffitiStyleGroup GraffitiStyleGroupOf(const QsciLexer& lexer, int style)
{
    // The inactive check below must come before the lookup: QScintilla numbers an inactive style
    // 64 above its active one, so an inactive keyword is 5 + 64 = 69, has no row and would
    // otherwise be Text. It is limited to the C++ table because in the HTML lexer such high
    // numbers are ordinary styles of embedded scripts.
    const GraffitiStyleTable* table = graffitiStylesOf(lexer);
    if (!table)
        return GraffitiStyleGroup::Text;
    // Code the C preprocessor leaves out is drawn as a comment.
    if (table == &graffitiCppStyles() && style >= QsciLexerCPP::InactiveDefault)
        return GraffitiStyleGroup::Comment;
    return table->value(style, GraffitiStyleGroup::Text);
}

} // namespace kits
