#!/usr/bin/python3
"""How faithfully the .doc reader reads: each .doc fixture that LibreOffice
saved from one of our DOCX files (tests/tools/doc/fixtures, made by
make-doc-fixtures.py) goes through DocToEpub.exe beside its DOCX source,
and the two EPUBs are compared: word recall, and agreement of paragraphs,
headings, list items and table cells.

    /usr/bin/python3 bench/doc_fidelity.py BUILD_DIR

Agreement is the share of the DOCX EPUB's blocks (by kind, level and text)
that the .doc EPUB has too; word recall the share of its words. Prints one
line per document and the totals, and exits 1 when a total is below its floor.
"""
import collections
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

from lxml import etree

FLOORS = {"words": 0.98, "headings": 0.95, "lists": 0.95, "tables": 0.95}
XHTML = "{http://www.w3.org/1999/xhtml}"


def text_of(element):
    return " ".join("".join(element.itertext()).split())


def blocks(epub):
    """The EPUB's words and its blocks, counted by kind."""
    kinds = {k: collections.Counter() for k in ("paragraphs", "headings", "lists", "tables")}
    words = collections.Counter()
    with zipfile.ZipFile(epub) as book:
        chapters = sorted(n for n in book.namelist() if re.search(r"chapter-\d+\.xhtml$", n))
        for name in chapters:
            root = etree.fromstring(book.read(name))
            body = root.find(XHTML + "body")
            for element in body.iter():
                if not isinstance(element.tag, str):
                    continue
                tag = element.tag.replace(XHTML, "")
                if tag in ("h1", "h2", "h3", "h4", "h5", "h6"):
                    kinds["headings"][(tag, text_of(element))] += 1
                elif tag == "li":
                    depth = sum(1 for a in element.iterancestors() if a.tag in (XHTML + "ul", XHTML + "ol"))
                    own = element.find(XHTML + "p")
                    kinds["lists"][(depth, element.getparent().tag, text_of(own if own is not None else element))] += 1
                elif tag in ("td", "th"):
                    row = element.getparent()
                    kinds["tables"][(tag, row.index(element), element.get("colspan", "1"),
                                     element.get("rowspan", "1"), text_of(element))] += 1
                elif tag == "p" and not any(a.tag in (XHTML + "li", XHTML + "td", XHTML + "th")
                                            for a in element.iterancestors()):
                    kinds["paragraphs"][text_of(element)] += 1
            words.update(text_of(body).split())
    return words, kinds


def share(found, wanted):
    total = sum(wanted.values())
    return 1.0 if total == 0 else sum((found & wanted).values()) / total


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    tool = build / "tools/doc/DocToEpub.exe"
    fixtures = pathlib.Path(__file__).resolve().parent.parent / "tests/tools/doc/fixtures"
    totals = collections.defaultdict(lambda: [collections.Counter(), collections.Counter()])
    print(f"{'document':<20} {'words':>6} {'paras':>6} {'heads':>6} {'lists':>6} {'tables':>6}")
    with tempfile.TemporaryDirectory() as scratch:
        for doc in sorted(fixtures.glob("*.doc")):
            source = doc.with_suffix(".docx")
            if not source.exists():
                continue
            results = []
            for path in (source, doc):
                epub = pathlib.Path(scratch) / (path.name + ".epub")
                subprocess.run([str(tool), str(path), str(epub)], check=True)
                results.append(blocks(epub))
            (want_words, want), (got_words, got) = results
            row = {"words": share(got_words, want_words)}
            totals["words"][0].update(got_words)
            totals["words"][1].update(want_words)
            for kind in want:
                row[kind] = share(got[kind], want[kind])
                totals[kind][0].update(got[kind])
                totals[kind][1].update(want[kind])
            print(f"{doc.stem:<20} {row['words']:6.3f} {row['paragraphs']:6.3f} {row['headings']:6.3f} "
                  f"{row['lists']:6.3f} {row['tables']:6.3f}")
    overall = {kind: share(*totals[kind]) for kind in totals}
    print(f"{'all':<20} {overall['words']:6.3f} {overall['paragraphs']:6.3f} {overall['headings']:6.3f} "
          f"{overall['lists']:6.3f} {overall['tables']:6.3f}")
    low = [f"{kind} {overall[kind]:.3f} < {floor}" for kind, floor in FLOORS.items() if overall[kind] < floor]
    if low:
        print("below the floor: " + ", ".join(low))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
