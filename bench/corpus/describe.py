"""The structured description of a generated document, and the truth a
producer's PDF of it must give back.

A description is a dict {"id", "class", "title", "lang", "blocks"}; every
producer renders the same description, so the truth comes from it exactly.
Blocks ("k" is the kind):

  title      {"text"}                          the document's title (heading 1)
  authors    {"lines"}                         one paragraph per printed line
  abstract   {"text"}                          printed the producer's way
  h          {"level", "text"}                 a heading, its number in its text
  p          {"text", "notes": [[at, text]]}   a paragraph; notes are footnotes
                                               placed after character `at`
  list       {"ordered", "items"}              one list item per entry
  dl         {"items": [[term, text]]}         a definition list
  code       {"lines"}                         a code block
  table      {"caption", "head", "rows", "wide"}
             rows of cells {"t", "cs", "rs"} (column and row span; a cell
             covered by a span is left out of its row); "head" header rows
  figure     {"caption", "labels", "wide"}     a drawing; its labels are part of
                                               the picture, not of the text
  band       {"text", "level"}                 white text on a coloured band
                                               (a heading when it has a level)
  box        {"blocks"}                        a frame or text box
  field      {"label"}                         a form line to fill in
  choice     {"question", "options"}           a question with check boxes
  slide      {"title", "blocks"}               one slide of a deck
  index      {}                                the printed index (entries come
                                               from the typesetter's index file)

A description may carry "odf": options of the LibreOffice writer (odf.py)
for that document alone, such as its language.

Footnotes, page furniture, the pictures' labels and the fill-in lines are
not in the truth, as in the shared corpus.
"""
import json
import os
import random

from texts import man_pages, man_structure, package_descriptions, readme_paragraphs

CHECKBOX = "\u2610"


class Labels:
    """How a producer prints the parts whose wording it chooses itself."""

    def caption(self, kind, n, text):
        return f"{'Figure' if kind == 'figure' else 'Table'} {n}: {text}"

    def abstract(self, text):
        return [{"kind": "heading", "level": 2, "text": "Abstract"}, {"kind": "para", "text": text}]


def truth_blocks(desc, labels=None, index_entries=()):
    """The ordered truth blocks of a description as `labels` prints it."""
    labels = labels or Labels()
    out = []
    counters = {"figure": 0, "table": 0}

    def add(kind, text, level=None):
        if text.strip():
            b = {"kind": kind, "text": text}
            if level is not None:
                b["level"] = level
            out.append(b)

    def walk(blocks):
        for b in blocks:
            k = b["k"]
            if k == "title":
                add("heading", b["text"], 1)
            elif k == "authors":
                for line in b["lines"]:
                    add("para", line)
            elif k == "abstract":
                out.extend(labels.abstract(b["text"]))
            elif k == "h":
                add("heading", b["text"], b["level"])
            elif k == "p":
                add("para", b["text"])
            elif k == "list":
                for item in b["items"]:
                    add("list_item", item)
            elif k == "dl":
                for term, text in b["items"]:
                    add("term", term)
                    add("para", text)
            elif k == "code":
                add("code", "\n".join(b["lines"]))
            elif k in ("table", "figure"):
                counters[k] += 1
                if b.get("caption"):
                    add("para", labels.caption(k, counters[k], b["caption"]))
                for row in b.get("rows", []):
                    for cell in row:
                        add("table_cell", cell["t"])
            elif k == "band":
                add("heading" if b.get("level") else "para", b["text"], b.get("level"))
            elif k == "box":
                walk(b["blocks"])
            elif k == "field":
                add("para", b["label"])
            elif k == "choice":
                add("para", b["question"])
                for o in b["options"]:
                    add("para", f"{CHECKBOX} {o}")
            elif k == "slide":
                add("heading", b["title"], 1)
                walk(b["blocks"])
            elif k == "index":
                add("heading", "Index", b.get("level", 1))
                for entry in index_entries:
                    add("list_item", entry)
            else:
                raise ValueError(f"unknown block kind {k!r}")

    walk(desc["blocks"])
    return out


def document(ident, cls, blocks, lang="en", **extra):
    """A description; its title is its first block's text."""
    return {"id": ident, "class": cls, "title": blocks[0]["text"], "lang": lang, **extra, "blocks": blocks}


def write_outputs(desc, producer, out_dir, blocks):
    """The truth of one rendered PDF, beside it: OUT/CLASS/ID__PRODUCER.json,
    and the description it came from."""
    save_description(desc, out_dir)
    truth = {"source": desc["id"], "class": desc["class"], "producer": producer,
             "title": desc["title"], "lang": desc.get("lang", "en"), "blocks": blocks}
    with open(os.path.join(out_dir, f"{desc['id']}__{producer}.json"), "w", encoding="utf-8") as f:
        json.dump(truth, f, ensure_ascii=False, indent=1)


def save_description(desc, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, f"{desc['id']}.desc.json"), "w", encoding="utf-8") as f:
        json.dump(desc, f, ensure_ascii=False, indent=1)


def number_headings(blocks, style="decimal", top=2):
    """Put section numbers into the headings' text ("2.1 Title"; "II. Title"
    with style "roman" for the top level), as a paper prints them."""
    counts = [0] * 6
    for b in blocks:
        if b["k"] != "h":
            continue
        d = b["level"] - top
        counts[d] += 1
        counts[d + 1:] = [0] * (len(counts) - d - 1)
        if style == "roman" and d == 0:
            num = f"{roman(counts[0])}."
        elif style == "roman":
            num = f"{chr(64 + counts[d])}."
        else:
            num = ".".join(str(c) for c in counts[:d + 1])
        b["text"] = f"{num} {b['text']}"
    return blocks


def roman(n):
    vals = [(10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")]
    s = ""
    for v, r in vals:
        while n >= v:
            s += r
            n -= v
    return s


class Pool:
    """Draws texts for one document without using any text twice in it;
    the seed picks different texts for different documents."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self._readme = self.rng.sample(readme_paragraphs(), len(readme_paragraphs()))
        self._pages = self.rng.sample(man_pages("1") + man_pages("8"), 400)
        self._pkgs = self.rng.sample(package_descriptions(), len(package_descriptions()))

    def paragraph(self, max_words=140):
        while True:
            pkg, p = self._readme.pop()
            if len(p.split()) <= max_words:
                return p

    def paragraphs(self, n, max_words=140):
        return [self.paragraph(max_words) for _ in range(n)]

    def packages(self, n, short=False):
        """n packages; short ones have a short name and version (narrow tables)."""
        out = []
        while len(out) < n:
            p = self._pkgs.pop()
            if not short or (len(p[0]) <= 14 and len(p[1]) <= 10):
                out.append(p)
        return out

    def package_paragraph(self):
        while True:
            name, _, _, summary, paras = self._pkgs.pop()
            if paras:
                return paras[0]

    def manual(self, min_terms=3, min_paras=3):
        """(name, sections) of a manual page with some prose and some terms."""
        from texts import latin_prose
        while self._pages:
            path = self._pages.pop()
            secs = man_structure(path)
            secs = [(t, [i for i in its if all(latin_prose(x) for x in _texts(i))])
                    for t, its in secs if latin_prose(t)]
            items = [i for _, its in secs for i in its]
            paras = [i for i in items if i[0] == "para" and len(i[1].split()) > 12]
            terms = [i for i in items if i[0] == "term"]
            if len(terms) >= min_terms and len(paras) >= min_paras:
                return os.path.basename(path).split(".")[0], secs
        raise RuntimeError("no manual page with enough structure left")


def _texts(item):
    return item[1] if item[0] == "code" else item[1:]


SKIPPED_SECTIONS = {"NAME", "SYNOPSIS", "SEE ALSO", "AUTHOR", "AUTHORS", "COPYRIGHT", "REPORTING BUGS",
                    "BUGS", "HISTORY", "COLOPHON"}


def manual_blocks(sections, level, max_items=40, code_ok=True):
    """Description blocks for a manual page's sections: headings, prose
    paragraphs, definition lists and code."""
    out, used = [], 0
    for title, items in sections:
        if used >= max_items:
            break
        if title.upper() in SKIPPED_SECTIONS:
            continue
        body = []
        for it in items:
            if it[0] == "sub":
                body.append({"k": "h", "level": level + 1, "text": it[1].title() if it[1].isupper() else it[1]})
            elif it[0] == "para":
                body.append({"k": "p", "text": it[1]})
            elif it[0] == "term" and len(it[1]) > 32:
                body.append({"k": "p", "text": f"{it[1]} {it[2]}"})
            elif it[0] == "term":
                if body and body[-1]["k"] == "dl":
                    body[-1]["items"].append([it[1], it[2]])
                else:
                    body.append({"k": "dl", "items": [[it[1], it[2]]]})
            elif it[0] == "code" and code_ok:
                body.append({"k": "code", "lines": it[1]})
            used += 1
        while body and body[-1]["k"] == "h":
            body.pop()
        if body:
            out.append({"k": "h", "level": level, "text": title.title() if title.isupper() else title})
            out.extend(body)
    return out
