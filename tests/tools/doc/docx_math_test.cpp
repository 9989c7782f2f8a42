// Equations (Office Math in DOCX) through the reader and every writer: MathML
// in EPUB and HTML, Office Math again in DOCX, linear text in plain text and
// Markdown.
#include <gtest/gtest.h>

#include "document_io.h"
#include "math_text.h"
#include "model_text.h"
#include "test_support.h"
#include "writers/mathml_writer.h"
#include "writers/omml_writer.h"

namespace doc_test {
namespace {

// Office Math markup in short.
std::string R(const std::string& text, const std::string& properties = "") {
  // The rPr element is written only when properties are given. xml:space="preserve" keeps spaces
  // such as those in " if ".
  return "<m:r>" + (properties.empty() ? "" : "<m:rPr>" + properties + "</m:rPr>") +
         "<m:t xml:space=\"preserve\">" + text + "</m:t></m:r>";
}
std::string El(const std::string& name, const std::string& inner) {
  return "<m:" + name + ">" + inner + "</m:" + name + ">";
}
std::string Val(const std::string& name, const std::string& value) {
  return "<m:" + name + " m:val=\"" + value + "\"/>";
}
std::string Sup(const std::string& base, const std::string& script) {
  return El("sSup", El("e", base) + El("sup", script));
}
std::string Sub(const std::string& base, const std::string& script) {
  return El("sSub", El("e", base) + El("sub", script));
}
std::string Fraction(const std::string& num, const std::string& den,
                     const std::string& properties = "") {
  return El("f", properties + El("num", num) + El("den", den));
}
std::string Sqrt(const std::string& radicand) {
  // degHide and an empty deg make a square root with no index.
  return El("rad", El("radPr", Val("degHide", "1")) + "<m:deg/>" + El("e", radicand));
}

// Shared by several tests as the nested case: a fraction holding a radical that holds a
// superscript.
const std::string kQuadratic =
    R("x=") + Fraction(R("-b±") + Sqrt(Sup(R("b"), R("2")) + R("-4ac")), R("2a"));

std::string Paragraph(const std::string& content) {
  return "<w:p>" + content + "</w:p>";
}
std::string Inline(const std::string& math) {
  return "<m:oMath>" + math + "</m:oMath>";
}
std::string Display(const std::string& math) {
  // Wraps one equation in a math paragraph, the form the reader treats as display math.
  return "<m:oMathPara><m:oMathParaPr>" + Val("jc", "center") + "</m:oMathParaPr><m:oMath>" + math +
         "</m:oMath></m:oMathPara>";
}

// Collects math only from inline pieces of top-level paragraphs. Equations in any other block kind
// are not returned.
std::vector<doc::Math> EquationsOf(const doc::Document& document) {
  std::vector<doc::Math> equations;
  for (const doc::Block& block : document.blocks) {
    if (auto* p = std::get_if<doc::Paragraph>(&block.content)) {
      for (const doc::Inline& piece : p->content) {
        if (auto* math = std::get_if<doc::Math>(&piece.content)) equations.push_back(*math);
      }
    }
  }
  return equations;
}

std::string MathMl(const doc::Math& math) {
  std::string out;
  doc::AppendMathMl(math, out);
  return out;
}
std::string Omml(const doc::Math& math) {
  std::string out;
  doc::AppendOmml(math, out);
  return out;
}

struct MathCase {
  const char* name;
  std::string omml;    // inside m:oMath
  std::string linear;  // LinearText
  std::string mathml;  // a part of the MathML
};

void PrintTo(const MathCase& c, std::ostream* out) {
  *out << c.name;
}

// linear is compared in full, while mathml need only appear somewhere in the writer's output.
const MathCase kCases[] = {
    {"FractionRadicalAndScripts", kQuadratic, "x=(-b±√(b^2-4ac))/(2a)",
     // A run's tokens stay together; runs and layouts are set apart.
     "<mi>x</mi><mo>=</mo> <mfrac> <mrow> <mo>-</mo><mi>b</mi><mo>±</mo> <msqrt> <msup> "
     "<mi>b</mi> <mn>2</mn> </msup> <mo>-</mo><mn>4</mn><mi>a</mi><mi>c</mi> </msqrt> </mrow> "
     "<mrow> <mn>2</mn><mi>a</mi> </mrow> </mfrac>"},
    {"Superscript", R("A=π") + Sup(R("r"), R("2")), "A=π r^2",
     "<mi>A</mi><mo>=</mo><mi>π</mi> <msup> <mi>r</mi> <mn>2</mn> </msup> "},
    {"SubSuperscriptAndDecimals",
     El("sSubSup", El("e", R("x")) + El("sub", R("i")) + El("sup", R("2"))) + R("=0.25"),
     "x_i^2=0.25", "<msubsup> <mi>x</mi> <mi>i</mi> <mn>2</mn> </msubsup> <mo>=</mo><mn>0.25</mn>"},
    {"PreScripts", El("sPre", El("sub", R("6")) + El("sup", R("14")) + El("e", R("C"))), "_6^14C",
     "<mmultiscripts> <mi>C</mi> <mprescripts/> <mn>6</mn> <mn>14</mn> </mmultiscripts>"},
    {"SumWithLimitsOverAndUnder",
     El("nary", El("naryPr", Val("chr", "∑")) + El("sub", R("i=1")) + El("sup", R("n")) +
                    El("e", Sub(R("x"), R("i")))),
     "∑_(i=1)^n x_i",
     "<munderover> <mo>∑</mo> <mrow> <mi>i</mi><mo>=</mo><mn>1</mn> </mrow> <mi>n</mi> "
     "</munderover> <msub>"},
    {"IntegralIsTheDefaultOperatorWithLimitsBeside",
     El("nary", El("sub", R("0")) + El("sup", R("1")) +
                    El("e", R("f") + El("d", El("e", R("x"))) + R("dx"))),
     "∫_0^1 f(x)dx", "<msubsup> <mo>∫</mo> <mn>0</mn> <mn>1</mn> </msubsup>"},
    {"HiddenLimits",
     El("nary", El("naryPr", Val("chr", "∏") + Val("limLoc", "subSup") + Val("supHide", "1")) +
                    El("sub", R("k")) + "<m:sup/>" + El("e", R("k"))),
     "∏_k k", "<msub> <mo>∏</mo> <mi>k</mi> </msub> <mi>k</mi>"},
    {"DelimitersWithSeparators",
     El("d", El("dPr", Val("begChr", "[") + Val("sepChr", ",") + Val("endChr", "]")) +
                 El("e", R("a")) + El("e", R("b"))),
     "[a,b]",
     "<mo fence=\"true\" form=\"prefix\">[</mo> <mi>a</mi> <mo separator=\"true\">,</mo> "
     "<mi>b</mi> <mo fence=\"true\" form=\"postfix\">]</mo>"},
    {"DelimiterDefaultsAndAMissingFence",
     El("d", El("e", R("a")) + El("e", R("b"))) +
         El("d", El("dPr", Val("begChr", "{") + Val("endChr", "")) + El("e", R("x"))),
     "(a|b){x", "<mo fence=\"true\" form=\"prefix\">{</mo> <mi>x</mi> </mrow>"},
    {"BinomialIsAFractionWithoutLine",
     El("d", El("e", Fraction(R("n"), R("k"), El("fPr", Val("type", "noBar"))))), "(n¦k)",
     "<mfrac linethickness=\"0\"> <mi>n</mi> <mi>k</mi> </mfrac>"},
    {"Matrix",
     El("d", El("e", El("m", El("mr", El("e", R("a")) + El("e", R("b"))) +
                                 El("mr", El("e", R("c")) + El("e", R("d")))))),
     "(■(a&b@c&d))",
     "<mtable> <mtr> <mtd> <mi>a</mi> </mtd> <mtd> <mi>b</mi> </mtd> </mtr> <mtr> <mtd> "
     "<mi>c</mi> </mtd> <mtd> <mi>d</mi> </mtd> </mtr> </mtable>"},
    {"AccentsTakeTheirSpacingFormInMathMl",
     El("acc", El("e", R("x"))) + R("+") +
         El("acc", El("accPr", Val("chr", "\u20D7")) + El("e", R("v"))),
     "x\u0302+v\u20D7",
     "<mover accent=\"true\"> <mi>x</mi> <mo>^</mo> </mover> <mo>+</mo> <mover "
     "accent=\"true\"> <mi>v</mi> <mo>→</mo> </mover>"},
    {"BarsUnderByDefaultAndOver",
     El("bar", El("e", R("x"))) + El("bar", El("barPr", Val("pos", "top")) + El("e", R("AB"))),
     "▁x¯(AB)",
     "<munder accentunder=\"true\"> <mi>x</mi> <mo stretchy=\"true\">\u0332</mo> </munder> "
     "<mover accent=\"true\"> <mrow> <mi>A</mi><mi>B</mi> </mrow> <mo "
     "stretchy=\"true\">\u0332</mo> </mover>"},
    {"FunctionNamesStayWhole",
     El("func", El("fName", R("sin", Val("sty", "p"))) + El("e", R("θ"))) + R("+") +
         El("func", El("fName", R("log")) + El("e", El("d", El("e", R("x"))))),
     "sin θ+log(x)",
     "<mrow> <mi>sin</mi> <mo>\u2061</mo> <mi>θ</mi> </mrow> <mo>+</mo> <mrow> <mi>log</mi>"},
    // As another word processor writes them: a run per symbol, no function layout.
    {"RunsOfTheirOwnAndFunctionNamesAmongThem", R("sin") + R("α") + R("+2") + R("cos") + R("ab"),
     "sin α+2 cos ab",
     "<mi>sin</mi> <mi>α</mi> <mo>+</mo><mn>2</mn> <mi>cos</mi> <mi>a</mi><mi>b</mi> "},
    {"LimitUnderAFunctionName",
     El("func",
        El("fName", El("limLow", El("e", R("lim", Val("sty", "p"))) + El("lim", R("n→∞")))) +
            El("e", Sub(R("a"), R("n")))),
     "lim_(n→∞) a_n",
     "<munder> <mi>lim</mi> <mrow> <mi>n</mi><mo>→</mo><mi>∞</mi> </mrow> </munder>"},
    {"UpperLimitAndGroupCharacters",
     El("limUpp", El("e", R("X")) + El("lim", R("def"))) + El("groupChr", El("e", R("a+b"))) +
         El("groupChr", El("groupChrPr", Val("chr", "⏞") + Val("pos", "top")) + El("e", R("c"))),
     "X^(def)⏟(a+b)⏞c",
     "<mover> <mi>X</mi> <mrow> <mi>d</mi><mi>e</mi><mi>f</mi> </mrow> </mover> <munder> "
     "<mrow> <mi>a</mi><mo>+</mo><mi>b</mi> </mrow> <mo>⏟</mo> </munder> <mover> <mi>c</mi> "
     "<mo>⏞</mo> </mover>"},
    {"RootsWithDegrees",
     El("rad", El("deg", R("3")) + El("e", R("x"))) + R("+") +
         El("rad", El("deg", R("n")) + El("e", R("y+1"))),
     "√(3&x)+√(n&y+1)", "<mroot> <mi>x</mi> <mn>3</mn> </mroot>"},
    {"EquationArrayAlignsAtAmpersands", El("eqArr", El("e", R("x&=1")) + El("e", R("y+z&=2"))),
     "█(x&=1@y+z&=2)",
     "<mtable columnalign=\"right left\"> <mtr> <mtd> <mi>x</mi> </mtd> <mtd> "
     "<mo>=</mo><mn>1</mn> </mtd> </mtr>"},
    {"TextStylesAndFonts",
     R("v", Val("sty", "b")) + R(" if ", "<m:nor/>") + R("R", Val("scr", "double-struck")),
     "v if R",
     "<mi mathvariant=\"bold\">v</mi> <mtext>\u00A0if\u00A0</mtext> <mi "
     "mathvariant=\"double-struck\">R</mi>"},
    {"BoxesPhantomsAndTrackedChanges",
     El("borderBox", El("e", R("E=m") + Sup(R("c"), R("2")))) + El("box", El("e", R("+1"))) +
         El("phant", El("phantPr", Val("show", "0")) + El("e", R("hidden"))) + "<w:ins>" + R("+k") +
         "</w:ins><w:del><m:r><w:delText>gone</w:delText></m:r></w:del>",
     "▭(E=m c^2)+1+k", "<menclose notation=\"box\"> <mi>E</mi>"},
};

class DocxMath : public testing::TestWithParam<MathCase> {};

TEST_P(DocxMath, ReadsTheStructureAndWritesLinearTextAndMathMl) {
  // The document holds only a body with one paragraph and one inline equation, so exactly one Math
  // must come back.
  doc::Document d = ReadDocxParts({Paragraph(Inline(GetParam().omml)), "", {}});
  std::vector<doc::Math> equations = EquationsOf(d);
  ASSERT_EQ(equations.size(), 1u);
  EXPECT_EQ(doc::LinearText(equations[0].nodes), GetParam().linear);
  std::string mathml = MathMl(equations[0]);
  EXPECT_NE(mathml.find(GetParam().mathml), std::string::npos) << mathml;
}

INSTANTIATE_TEST_SUITE_P(Cases, DocxMath, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MathCase>& info) {
                           return info.param.name;
                         });

TEST(DocxMath, DisplayEquationsStandApartAndInlineOnesFlowWithTheText) {
  // Holds one inline equation, one display equation, two equations in one math paragraph, a
  // display equation directly in the body, and a paragraph whose only content is empty math.
  doc::Document d =
      ReadDocxParts({Paragraph("<w:r><w:t xml:space=\"preserve\">Area </w:t></w:r>" +
                               Inline(R("A=π") + Sup(R("r"), R("2"))) + "<w:r><w:t>.</w:t></w:r>") +
                         Paragraph(Display(kQuadratic)) +
                         // Two equations in one math paragraph, and one outside any paragraph.
                         Paragraph("<m:oMathPara><m:oMath>" + R("a=1") + "</m:oMath><m:oMath>" +
                                   R("b=2") + "</m:oMath></m:oMathPara>") +
                         Display(R("c=3")) + Paragraph(Inline("")),
                     "",
                     {}});
  // The body-level equation still shows as a paragraph ("p c=3"). The empty math adds neither a
  // line here nor an equation to the count of five.
  EXPECT_EQ(Outline(d.blocks), "p Area A=π r^2.\np x=(-b±√(b^2-4ac))/(2a)\np a=1 b=2\np c=3\n");
  std::vector<doc::Math> equations = EquationsOf(d);
  ASSERT_EQ(equations.size(), 5u);
  EXPECT_FALSE(equations[0].display);
  for (std::size_t i = 1; i < equations.size(); ++i) EXPECT_TRUE(equations[i].display) << i;
  // rfind from position 0 checks that the MathML starts with this root, with the linear text as
  // alttext. Inline math carries no display attribute.
  EXPECT_EQ(MathMl(equations[0])
                .rfind("<math xmlns=\"http://www.w3.org/1998/Math/MathML\" "
                       "alttext=\"A=π r^2\">",
                       0),
            0u);
  EXPECT_NE(MathMl(equations[1]).find(" display=\"block\" alttext=\"x=(-b±√(b^2-4ac))/(2a)\""),
            std::string::npos);
}

// Every case in one document, inline and as display equations.
doc::Document AllCases() {
  std::string body;
  // Each case appears twice, first inline after its name and then as a display equation. Equation
  // i therefore belongs to case i / 2, with even i inline and odd i display.
  for (const MathCase& c : kCases) {
    body += Paragraph("<w:r><w:t xml:space=\"preserve\">" + std::string(c.name) + ": </w:t></w:r>" +
                      Inline(c.omml));
    body += Paragraph(Display(c.omml));
  }
  return ReadDocxParts({body, "", {}});
}

TEST(DocxMath, DocxWriterWritesOfficeMathThatReadsBackTheSame) {
  doc::Document d = AllCases();
  TempDir dir;
  doc::WriteDocument(d, dir / "math.docx", doc::OutputFormat::kDocx);
  doc::Document back = doc::ReadDocument(dir / "math.docx");
  std::vector<doc::Math> before = EquationsOf(d), after = EquationsOf(back);
  ASSERT_EQ(after.size(), before.size());
  ASSERT_EQ(before.size(), 2 * std::size(kCases));
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Serializing both sides to Office Math compares the whole tree without needing equality on
    // Math itself.
    EXPECT_EQ(Omml(after[i]), Omml(before[i])) << kCases[i / 2].name;
    EXPECT_EQ(after[i].display, before[i].display) << kCases[i / 2].name;
  }
  // And once more, as the intermediate of the PDF tool is read again.
  doc::WriteDocument(back, dir / "again.docx", doc::OutputFormat::kDocx);
  EXPECT_EQ(Outline(doc::ReadDocument(dir / "again.docx").blocks), Outline(d.blocks));
}

TEST(DocxMath, EpubMarksItsMathMlDocumentsAndHtmlTextAndMarkdownCarryTheEquations) {
  doc::Document d = AllCases();
  fs::path epub = WriteEpubForCheck(d, "math-equations");
  std::string opf = ReadEntry(epub, "EPUB/package.opf");
  // Only the chapter that contains equations is flagged with the mathml property; the navigation
  // document must not be.
  EXPECT_NE(opf.find("href=\"chapter-001.xhtml\" media-type=\"application/xhtml+xml\" "
                     "properties=\"mathml\""),
            std::string::npos)
      << opf;
  EXPECT_NE(opf.find(">MathML</meta>"), std::string::npos);
  EXPECT_EQ(opf.find("nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"mathml"),
            std::string::npos);
  std::string chapter = ReadEntry(epub, "EPUB/chapter-001.xhtml");
  EXPECT_NE(chapter.find("<p>FractionRadicalAndScripts: <math "), std::string::npos);

  TempDir dir;
  doc::Document one;
  // A one-paragraph document is built by hand: a text run followed by the quadratic taken from a
  // parsed DOCX.
  doc::Paragraph& roots = one.blocks.emplace_back().content.emplace<doc::Paragraph>();
  roots.content.push_back(doc::MakeText("Roots: "));
  roots.content.push_back(
      {EquationsOf(ReadDocxParts({Paragraph(Inline(kQuadratic)), "", {}}))[0], 0, {}});
  doc::WriteDocument(one, dir / "one.html", doc::OutputFormat::kHtml);
  doc::WriteDocument(one, dir / "one.txt", doc::OutputFormat::kText);
  doc::WriteDocument(one, dir / "one.md", doc::OutputFormat::kMarkdown);
  // HTML keeps the MathML, while plain text and Markdown receive the same linear text as
  // LinearText.
  EXPECT_NE(ReadFile(dir / "one.html").find("<p>Roots: <math xmlns="), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "one.txt"), "Roots: x=(-b±√(b^2-4ac))/(2a)\n");
  EXPECT_EQ(ReadFile(dir / "one.md"), "Roots: x=(-b±√(b^2-4ac))/(2a)\n");
}

}  // namespace
}  // namespace doc_test
