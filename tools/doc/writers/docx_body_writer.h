// Turns the model's blocks into WordprocessingML body XML. It collects what
// the package around the body needs: relationships, numbering, media.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "../model.h"

namespace doc {

struct DocxRelationship {
  std::string id, type, target;
  bool external = false;
};

class DocxBodyWriter {
 public:
  // Media files are named word/media/<media_prefix>N.ext.
  DocxBodyWriter(const Document& document, std::string media_prefix)
      : document_(document), media_prefix_(std::move(media_prefix)) {}

  // Appends the XML of blocks (w:p, w:tbl) to out.
  void WriteBlocks(const Blocks& blocks, std::string& out);
  // Appends a note's body: its first paragraph starts with the note's mark.
  void WriteNoteBody(const Note& note, std::string& out);

  const std::vector<DocxRelationship>& relationships() const { return relationships_; }
  // word/numbering.xml, or empty when no list was written.
  std::string NumberingXml() const;
  // Media files to store, by part name under word/.
  const std::map<std::string, std::string>& media() const { return media_; }

 private:
  void WriteBlock(const Block& block, std::string& out);
  // `source`: the block whose direction and language the paragraph takes.
  void WriteParagraph(const Inlines& content, const std::string& properties, std::string& out,
                      const Block* source);
  void WriteInlines(const Inlines& content, std::string& out);
  void WriteRun(const Inline& piece, std::string& out);
  void WriteList(const List& list, int depth, std::string& out);
  void WriteDefinitionList(const DefinitionList& list, const Block& source, std::string& out);
  void WriteTable(const Table& table, bool right_to_left, std::string& out);
  void WriteImage(const Image& image, std::string& out);
  std::string RelationshipFor(const std::string& type, const std::string& target, bool external);

  const Document& document_;
  std::string media_prefix_;
  std::string pending_note_mark_;  // emitted at the start of the next paragraph
  std::string run_language_;       // of the paragraph being written, for its runs
  std::vector<DocxRelationship> relationships_;
  std::map<std::string, std::string> link_relationships_;   // address -> id
  std::map<std::string, std::string> image_relationships_;  // image id -> id
  std::map<std::string, std::string> media_;
  struct Numbering {
    int depth;
    ListStyle style;
    int start;
  };
  std::vector<Numbering> numberings_;  // numId - 1
  int next_drawing_id_ = 1;
  int next_bookmark_id_ = 1;
};

}  // namespace doc
