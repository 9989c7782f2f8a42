/*
 * Gives readers one way to get parts and their relationships from a DOCX package, whether it is
 * backed by a zip file, zip bytes or a ready map of part names to contents. ReadBytes and ReadXml
 * fetch a part by name, and RelationshipsOf reads its .rels part, resolving each internal target
 * against the part's folder with ResolveTarget.
 */
#include "docx_package.h"

#include <vector>

#include "../doc_error.h"
#include "../hex_digit.h"
#include "ooxml_xml.h"

namespace doc {
namespace {

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Decodes %XX only when both digits are hex, so "a%20b" gives "a b" and a stray % is kept.
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
        HexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The part name a relative target names from `source` part, or empty when it
// climbs out of the package.
std::string ResolveTarget(const std::string& source, const std::string& target) {
  std::string path = PercentDecoded(target);
  // Decoding runs first, so an encoded slash or dot splits and climbs like a plain one; the
  // fragment after # is dropped.
  path = path.substr(0, path.find('#'));
  std::vector<std::string> segments;
  // A relative target starts from the source's folder, "word" for "word/document.xml"; a target
  // with a leading slash starts at the package root.
  if (path.empty() || path[0] != '/') {
    std::string folder =
        source.substr(0, source.rfind('/') == std::string::npos ? 0 : source.rfind('/'));
    std::size_t start = 0;
    while (!folder.empty() && start <= folder.size()) {
      std::size_t end = folder.find('/', start);
      if (end == std::string::npos) end = folder.size();
      segments.push_back(folder.substr(start, end - start));
      start = end + 1;
    }
  }
  std::size_t start = 0;
  while (start <= path.size()) {
    // Backslashes separate segments too; "media/image1.png" from "word/document.xml" gives
    // "word/media/image1.png".
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      // A ".." with nothing left to remove means the target leaves the package: "../../x" from
      // "word/document.xml" gives empty.
      if (segments.empty()) return {};
      segments.pop_back();
    } else {
      segments.push_back(segment);
    }
  }
  std::string resolved;
  // Joined without a leading slash: "/word/x.xml" gives "word/x.xml".
  for (const std::string& segment : segments) resolved += (resolved.empty() ? "" : "/") + segment;
  return resolved;
}

}  // namespace

DocxPackage::DocxPackage(const std::filesystem::path& file, const std::string& display_name)
    : zip_(std::make_unique<ZipReader>(file, display_name)), display_name_(display_name) {}

DocxPackage::DocxPackage(std::map<std::string, std::string> parts, const std::string& display_name)
    : parts_(std::move(parts)), display_name_(display_name) {}

DocxPackage::DocxPackage(PackageBytes package, const std::string& display_name)
    : zip_(std::make_unique<ZipReader>(package, display_name)), display_name_(display_name) {}

void DocxPackage::Fail(const std::string& cause) const {
  throw DocError(ExitCode::kBadInput, display_name_ + ": " + cause);
}

std::unique_ptr<XmlPart> DocxPackage::ReadXml(const std::string& part_name) {
  std::optional<std::string> bytes = ReadBytes(part_name);
  if (!bytes) return nullptr;
  auto part = std::make_unique<XmlPart>();
  part->name = part_name;
  part->text = std::move(*bytes);
  ParseOoxmlPart(part->xml, part->text, part_name, display_name_);
  return part;
}

std::optional<std::string> DocxPackage::ReadBytes(const std::string& part_name) {
  if (zip_) return zip_->Read(part_name);
  auto part = parts_.find(part_name);
  if (part == parts_.end()) return std::nullopt;
  return part->second;
}

Relationships DocxPackage::RelationshipsOf(const std::string& part_name) {
  std::size_t slash = part_name.rfind('/');
  // "word/document.xml" has its relationships in "word/_rels/document.xml.rels"; a part without
  // that file has none.
  std::string folder = slash == std::string::npos ? "" : part_name.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? part_name : part_name.substr(slash + 1);
  Relationships relationships;
  std::unique_ptr<XmlPart> part = ReadXml(folder + "_rels/" + file + ".rels");
  if (!part) return relationships;
  for (pugi::xml_node node : part->root().children()) {
    if (LocalName(node.name()) != "Relationship") continue;
    Relationship r;
    std::string type = node.attribute("Type").value();
    // Keeps only the text after the last slash of the type; a type without a slash stays whole.
    r.type = type.substr(type.rfind('/') + 1);
    std::string target = node.attribute("Target").value();
    r.external = std::string_view(node.attribute("TargetMode").value()) == "External";
    // External targets stay as written; internal ones become part names, empty when they climb
    // out.
    r.target = r.external ? target : ResolveTarget(part_name, target);
    relationships.emplace(node.attribute("Id").value(), std::move(r));
  }
  return relationships;
}

const Relationship* DocxPackage::FindByType(const Relationships& relationships,
                                            const std::string& type) {
  for (const auto& [id, relationship] : relationships) {
    // The first match in iteration order; nullptr when no relationship has the type.
    if (relationship.type == type) return &relationship;
  }
  return nullptr;
}

}  // namespace doc
