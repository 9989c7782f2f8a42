#!/usr/bin/python3
"""Prose with footnotes on most pages: notes after words and after
punctuation, notes that hold a web-free sentence or two, several notes on
one page; set by LaTeX on small pages and by LibreOffice.

    gen_footnotes.py OUT_ROOT   (writes OUT_ROOT/footnote)
"""
import os
import re
import sys

import latex
import odf
from describe import Pool, document, manual_blocks

CLASS = "footnote"
PROFILE = latex.Profile("latex-a5", "article", "a5paper,10pt", preamble=r"\usepackage[margin=1.8cm]{geometry}")


def note_places(text, rng, count):
    """Character positions right after a word or its punctuation, spread
    over the paragraph."""
    ends = [m.end() for m in re.finditer(r"\w[.,;:]?(?=\s)", text)]
    return sorted(rng.sample(ends, min(count, len(ends))))


def describe(n, pool):
    blocks = []
    for k in range(4):
        name, sections = pool.manual(min_terms=2)
        blocks.append({"k": "h", "level": 1, "text": f"Notes on {name}"})
        body = [b for b in manual_blocks(sections, 2, max_items=10) if b["k"] in ("h", "p", "list")]
        body[1:1] = [{"k": "p", "text": t} for t in pool.paragraphs(3, 130)]
        for b in body:
            if b["k"] == "p" and len(b["text"].split()) > 15 and pool.rng.random() < 0.75:
                places = note_places(b["text"], pool.rng, 1 + (pool.rng.random() < 0.3))
                b["notes"] = [[at, pool.paragraph(45)] for at in places]
        blocks += body
    return document(f"footnote{n + 1}", CLASS, blocks)


def main(out_dir, count=2):
    descs = [describe(n, Pool(f"footnote-{n}")) for n in range(count)]
    for d in descs:
        latex.render(d, PROFILE, out_dir)
    odf.render_all(descs, out_dir, {"header": "Notes"}, ["lo-tagged"])


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
