// Recognising images by content, and which SVG images a book may carry.
#include <gtest/gtest.h>

#include "image_info.h"
#include "tiny_png.h"

namespace doc_test {
namespace {

// One parameter row: a name that also becomes the test's name, the bytes to inspect, and the media
// type expected, where an empty string means the bytes must not be accepted.
struct ImageCase {
  const char* name;
  std::string bytes;
  std::string media_type;
};

// Lets gtest show a failing case by its name rather than printing its raw bytes.
void PrintTo(const ImageCase& c, std::ostream* out) {
  *out << c.name;
}

// Wraps content in an svg root that declares both the SVG and XLink namespaces; extra attributes
// are appended right after the XLink declaration, so they must begin with a space, as the
// EventAttribute case does.
std::string Svg(const std::string& inside, const std::string& attributes = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\"" +
         attributes + ">" + inside + "</svg>";
}

class InspectImage : public testing::TestWithParam<ImageCase> {};

TEST_P(InspectImage, GivesTheMediaTypeABookMayCarry) {
  EXPECT_EQ(doc::InspectImage(GetParam().bytes).media_type, GetParam().media_type);
}

const char kSvg[] = "image/svg+xml";

// Accepted are a PNG and SVGs whose only references point at fragments inside the same image, in
// attributes, style attributes and style elements alike; refused are scripts, event attributes,
// foreign objects, outside or data URLs, style imports, a document type declaration, a missing SVG
// namespace, a wrong root, malformed XML and the Metafile bytes. The name lambda means every case
// name must be unique and a valid test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, InspectImage,
    testing::Values(
        ImageCase{"Png", TinyPng(2, 2), "image/png"},
        ImageCase{"PlainSvg", Svg("<rect width=\"5\" height=\"5\"/>"), kSvg},
        ImageCase{"DeclarationCommentAndByteOrderMark",
                  "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- drawn -->" + Svg("<g/>"), kSvg},
        ImageCase{"PrefixedRoot", "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"><s:g/></s:svg>",
                  kSvg},
        ImageCase{"OwnFragmentsOnly",
                  Svg("<defs><linearGradient id=\"g\"/></defs><use xlink:href=\"#r\"/>"
                      "<rect id=\"r\" fill=\"url(#g)\" style=\"fill: url('#g')\"/>"
                      "<style>rect { fill: url(#g) }</style>"),
                  kSvg},
        ImageCase{"Script", Svg("<script>alert(1)</script>"), ""},
        ImageCase{"EventAttribute", Svg("<g/>", " onload=\"alert(1)\""), ""},
        ImageCase{"ForeignObject", Svg("<foreignObject><p>x</p></foreignObject>"), ""},
        ImageCase{"OutsideImage", Svg("<image xlink:href=\"http://example.org/a.png\"/>"), ""},
        ImageCase{"DataImage", Svg("<image href=\"data:image/png;base64,AAAA\"/>"), ""},
        ImageCase{"OutsideStyleAttribute", Svg("<rect style=\"fill:url(http://x/y#g)\"/>"), ""},
        ImageCase{"OutsidePaintAttribute", Svg("<rect fill=\"url(file:///g.svg#g)\"/>"), ""},
        ImageCase{"StyleImport", Svg("<style>@import 'http://x/a.css';</style>"), ""},
        ImageCase{"DocumentTypeDeclaration",
                  "<!DOCTYPE svg [<!ENTITY a \"aaaa\">]>" + Svg("<text>&a;</text>"), ""},
        ImageCase{"NoSvgNamespace", "<svg><g/></svg>", ""},
        ImageCase{"OtherRoot", "<html xmlns=\"http://www.w3.org/2000/svg\"/>", ""},
        ImageCase{"Malformed", Svg("<g>"), ""},
        ImageCase{"Metafile", std::string("\x01\0\0\0 EMF", 8), ""}),
    [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace doc_test
