/*
 * Checks ReportTemplate::render, which replaces tags in double braces with values from a
 * TemplateDict and repeats the body of an #each block for the rows of a list. Two tables run
 * against the same sample model: one compares the rendered text, the other the exact message of
 * the FormatError. The last test builds a ChainedScope by hand to check how a row's names are laid
 * over those of an outer scope.
 */
#include "NvTest.h"

#include "Core/Text/NumberFormat.h"
#include "Core/Text/ReportTemplate.h"

using namespace nv;

namespace {

// The model every row renders against: a birth longitude the planet rows hide, labels reached by a
// dotted name from inside a block, a list mixing a text with two rows, and rows holding rows.
TemplateDict sampleModel() {
    // The gaps matter as much as the values: Moon has no Longitude, and the inner rows have
    // neither Tag nor Count, so those lookups must reach an outer level. Name exists at each
    // level, so there the nearest one has to win.
    return TemplateDict{
        {QStringLiteral("Name"), QStringLiteral("A&B <x>")},
        {QStringLiteral("Odd"), QStringLiteral("a='b' \"c\" `d`")},
        {QStringLiteral("Longitude"), QStringLiteral("E 79.8612°")},
        {QStringLiteral("Count"), 3.0},
        {QStringLiteral("Empty"), TemplateList{}},
        {QStringLiteral("L"), TemplateDict{{QStringLiteral("Planet"), QStringLiteral("Planet")}}},
        {QStringLiteral("Rows"),
         TemplateList{QStringLiteral("stray text"),
                      TemplateDict{{QStringLiteral("Name"), QStringLiteral("Sun")},
                                   {QStringLiteral("Longitude"), QStringLiteral("10°")}},
                      TemplateDict{{QStringLiteral("Name"), QStringLiteral("Moon")}}}},
        {QStringLiteral("Outer"),
         TemplateList{
             TemplateDict{{QStringLiteral("Name"), QStringLiteral("o1")},
                          {QStringLiteral("Tag"), QStringLiteral("T1")},
                          {QStringLiteral("Inner"),
                           TemplateList{TemplateDict{{QStringLiteral("Name"), QStringLiteral("i1")}},
                                        TemplateDict{{QStringLiteral("Name"), QStringLiteral("i2")}}}}}}},
    };
}

} // namespace

class ReportTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void renders_data() {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text without tags") << "plain <b>"
                                           << "plain <b>";
        // Blanks around the name are dropped, and a tag with two braces escapes the characters &,
        // < and > in the value.
        QTest::newRow("blanks inside the braces") << "[{{  Name  }}]"
                                                  << "[A&amp;B &lt;x&gt;]";
        QTest::newRow("raw tag inserts unchanged") << "{{{Name}}}"
                                                   << "A&B <x>";
        // The equals sign, apostrophe and backtick become hexadecimal character references, while
        // the double quote gets its named entity.
        QTest::newRow("escapes = ' \" and backtick") << "{{Odd}}"
                                                     << "a&#x3D;&#x27;b&#x27; &quot;c&quot; &#x60;d&#x60;";
        QTest::newRow("number in its short form") << "{{Count}}"
                                                  << "3";
        QTest::newRow("missing name renders nothing") << "[{{Nope}}]"
                                                      << "[]";
        // Name holds a text, which has no members to step into, so the path yields nothing rather
        // than the length of the text or an error.
        QTest::newRow("dotted through a text renders nothing") << "[{{Name.Length}}]"
                                                               << "[]";
        QTest::newRow("empty name renders nothing") << "[{{}}][{{ }}]"
                                                    << "[][]";
        QTest::newRow("a list renders nothing as a value") << "[{{Rows}}]"
                                                           << "[]";
        QTest::newRow("dotted into the labels") << "{{L.Planet}}"
                                                << "Planet";
        // A tag opened with two braces ends at the first two closing ones, which leaves the third
        // as ordinary text.
        QTest::newRow("third closing brace stays literal") << "{{Count}}}"
                                                           << "3}";
        QTest::newRow("each with blanks around the name") << "{{#each  Rows }}<{{Name}}>{{/each}}"
                                                          << "<Sun><Moon>";
        // Rows has three elements, but the first is a text and not a dictionary, so the body runs
        // twice.
        QTest::newRow("text element of a list is skipped") << "{{#each Rows}}x{{/each}}"
                                                           << "xx";
        // Outside the block the name reads the model. Inside, Sun supplies its own 10°, and Moon,
        // which has none, falls back to the model's value.
        QTest::newRow("row hides the model's longitude")
            << "{{Longitude}}|{{#each Rows}}{{Longitude}};{{/each}}"
            << "E 79.8612°|10°;E 79.8612°;";
        QTest::newRow("labels seen from inside a row") << "{{#each Rows}}{{L.Planet}}{{/each}}"
                                                       << "PlanetPlanet";
        QTest::newRow("empty list renders no body") << "[{{#each Empty}}x{{/each}}]"
                                                    << "[]";
        // A text is not walked character by character; only a list makes the body repeat.
        QTest::newRow("text value renders no body") << "[{{#each Name}}x{{/each}}]"
                                                    << "[]";
        QTest::newRow("missing list renders no body") << "[{{#each Nope}}x{{/each}}]"
                                                      << "[]";
        // For the first inner row, Name is i1 from that row, Tag is T1 from the outer row and
        // Count is 3 from the model. The full stop comes once per outer row and the exclamation
        // mark once at the end.
        QTest::newRow("nested blocks see inner, outer row and model")
            << "{{#each Outer}}{{Name}}:{{#each Inner}}{{Name}}/{{Tag}}/{{Count}} {{/each}}.{{/each}}!"
            << "o1:i1/T1/3 i2/T1/3 .!";
        QTest::newRow("a # tag outside a block renders nothing") << "[{{#if x}}]"
                                                                 << "[]";
        QTest::newRow("Sinhala passes unchanged") << "සිංහල {{Count}}"
                                                  << "සිංහල 3";
    }
    void renders() {
        QFETCH(QString, templateText);
        QFETCH(QString, expected);
        QCOMPARE(ReportTemplate::render(templateText, sampleModel()), expected);
    }

    void failures_data() {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("message");
        // Without a name, #each does not open a block, so the closing tag has nothing to close and
        // is what gets reported.
        QTest::newRow("#each without a name, then its close") << "{{#each}}x{{/each}}"
                                                              << "Unexpected {{/each}} in report template.";
        QTest::newRow("stray close") << "a {{/Rows}}"
                                     << "Unexpected {{/Rows}} in report template.";
        QTest::newRow("block without a closing tag") << "{{#each Rows}}x{{Name}}"
                                                     << "{{#each}} without {{/each}} in report template.";
        // The only closing tag belongs to the inner block, so the outer one is still open when the
        // text ends.
        QTest::newRow("inner close does not end the outer block")
            << "{{#each Outer}}{{#each Inner}}{{/each}}"
            << "{{#each}} without {{/each}} in report template.";
        // Outside a block such a tag is simply dropped, but while the end of a body is sought it
        // adds a nesting level. The closing tag is used up on it, and #each stays open.
        QTest::newRow("a # tag inside a body counts as an opening")
            << "{{#each Rows}}{{#if}}{{/each}}"
            << "{{#each}} without {{/each}} in report template.";
        QTest::newRow("opening braces never closed") << "text {{Name"
                                                     << "Unclosed {{ in report template.";
        // A tag opened with three braces needs three to close; two do not count as its end.
        QTest::newRow("raw tag closed by two braces only") << "{{{Name}}"
                                                           << "Unclosed {{ in report template.";
        // The text and the first tag are valid, yet the caller gets only the exception and no
        // partial report.
        QTest::newRow("error after output returns nothing") << "long text {{Name}} {{"
                                                            << "Unclosed {{ in report template.";
    }
    void failures() {
        QFETCH(QString, templateText);
        QFETCH(QString, message);
        try {
            (void)ReportTemplate::render(templateText, sampleModel());
            // Reached only if render returns normally. A try block is used because the message is
            // compared too, not just the exception type.
            QFAIL("rendered a malformed template");
        } catch (const FormatError& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
    }

    void chainedScopeOrdersKeysNearestFirst() {
        const TemplateDict model{{QStringLiteral("A"), QStringLiteral("model")},
                                 {QStringLiteral("B"), QStringLiteral("model")}};
        // C stands before A so that the key order checked below can be told from an alphabetical
        // one.
        const TemplateDict row{{QStringLiteral("C"), QStringLiteral("row")},
                               {QStringLiteral("A"), QStringLiteral("row")}};
        const DictionaryScope outer(model);
        const ChainedScope scope(row, outer);
        // The row's keys come first in their own order, C then A. The model adds only B, since its
        // A is already hidden by the row.
        QCOMPARE(scope.keys(), (QStringList{"C", "A", "B"}));
        // Two entries on each side make four, but the shared A counts once.
        QCOMPARE(scope.count(), 3);
        QCOMPARE(scope[QStringLiteral("A")].text(), QStringLiteral("row"));
        // The entries follow the order of the keys, so the last one is B, which only the model
        // defines.
        QCOMPARE(scope.entries().last().second.text(), QStringLiteral("model"));
        QVERIFY(!scope.contains(QStringLiteral("D")));
        // Indexing a scope directly with an unknown key throws, whereas an unknown name in a
        // template renders as nothing.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)scope[QStringLiteral("D")]);
    }
};

NV_TEST_CLASS(ReportTemplateTest)
#include "ReportTemplateTest.moc"
