#include "reader/xmp_metadata.h"

#include <gtest/gtest.h>

namespace pdf {
namespace {

// A packet as typesetters write it, with prefixes of their own choosing.
constexpr char kPacket[] = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:pdf="http://ns.adobe.com/pdf/1.3/"
      pdf:Keywords="orchards, pruning"/>
  <rdf:Description rdf:about="" xmlns:d="http://purl.org/dc/elements/1.1/">
   <d:title><rdf:Alt><rdf:li xml:lang="x-default">Orchard Notes</rdf:li></rdf:Alt></d:title>
   <d:creator><rdf:Seq><rdf:li>Ann Grower</rdf:li><rdf:li>Bob Picker</rdf:li></rdf:Seq></d:creator>
   <d:description><rdf:Alt><rdf:li xml:lang="x-default">Fruit trees</rdf:li></rdf:Alt></d:description>
   <d:subject><rdf:Bag><rdf:li>ignored when pdf:Keywords is there</rdf:li></rdf:Bag></d:subject>
   <d:language><rdf:Bag><rdf:li>en-GB</rdf:li></rdf:Bag></d:language>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)";

TEST(XmpMetadata, ReadsDublinCoreAndKeywordsWhateverThePrefixes) {
  DocumentInfo info = InfoFromXmp(kPacket);
  EXPECT_EQ(info.title, "Orchard Notes");
  EXPECT_EQ(info.author, "Ann Grower, Bob Picker");
  EXPECT_EQ(info.subject, "Fruit trees");
  EXPECT_EQ(info.keywords, "orchards, pruning");
  EXPECT_EQ(info.language, "en-GB");
}

TEST(XmpMetadata, OtherNamespacesBrokenPacketsAndFillingOnlyTheGaps) {
  // A title in a namespace other than Dublin Core is not the title.
  DocumentInfo foreign = InfoFromXmp(
      R"(<x xmlns:dc="urn:other"><dc:title>Not this</dc:title><dc:subject>a</dc:subject></x>)");
  EXPECT_EQ(foreign.title, "");
  EXPECT_EQ(InfoFromXmp("<x:xmpmeta><unclosed").title, "");

  DocumentInfo info;
  info.title = "From the information dictionary";
  FillMissingInfo(info, InfoFromXmp(kPacket));
  EXPECT_EQ(info.title, "From the information dictionary");
  EXPECT_EQ(info.author, "Ann Grower, Bob Picker");
  EXPECT_EQ(info.language, "en-GB");
}

}  // namespace
}  // namespace pdf
