// The parts of a DOCX package and the relationships between them. Targets
// that leave the package, or are external, are never read.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "../package/zip_reader.h"

namespace doc {

// A parsed XML part; the document points into `text`, so both travel together.
struct XmlPart {
  std::string name;
  std::string text;
  pugi::xml_document xml;
  pugi::xml_node root() const { return xml.document_element(); }
};

struct Relationship {
  std::string type;    // the last segment of the type URI ("image", "hyperlink", ...)
  std::string target;  // external: the address as written; internal: the part name
  bool external = false;
};
using Relationships = std::map<std::string, Relationship>;  // by id

class DocxPackage {
 public:
  DocxPackage(const std::filesystem::path& file, const std::string& display_name);
  DocxPackage(PackageBytes package, const std::string& display_name);
  // A package whose parts are already in memory, by part name (made from
  // another form of Word document).
  DocxPackage(std::map<std::string, std::string> parts, const std::string& display_name);

  const std::string& display_name() const { return display_name_; }

  // The parsed part, or nullptr when the package has no such part.
  std::unique_ptr<XmlPart> ReadXml(const std::string& part_name);
  // The raw bytes of a part, or nothing.
  std::optional<std::string> ReadBytes(const std::string& part_name);

  // The relationships of a part ("" for the package itself). An internal
  // target outside the package gets an empty target.
  Relationships RelationshipsOf(const std::string& part_name);

  // The first relationship of the given type, from RelationshipsOf(part).
  static const Relationship* FindByType(const Relationships& relationships,
                                        const std::string& type);

  [[noreturn]] void Fail(const std::string& cause) const;

 private:
  std::unique_ptr<ZipReader> zip_;  // null for a package in memory
  std::map<std::string, std::string> parts_;
  std::string display_name_;
};

}  // namespace doc
