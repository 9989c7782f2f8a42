#!/usr/bin/python3
"""Texinfo manuals typeset by texi2pdf: a title page and contents, numbered
chapters made of several manual pages, paragraphs marked only by a
first-line indent, tables of options, examples, multitables, footnotes and
a printed index.

    gen_manuals.py OUT_ROOT     (writes OUT_ROOT/manual)
"""
import os
import sys

import texinfo
from describe import Pool, document, manual_blocks, number_headings

CLASS = "manual"


def describe(n, pool):
    blocks = [{"k": "title", "text": f"Working with the command line, volume {n + 1}"},
              {"k": "authors", "lines": ["The Tarnwick documentation group"]}]
    for k in range(3):
        name, sections = pool.manual(min_terms=4)
        intro = pool.paragraphs(2, 120)
        blocks += [{"k": "h", "level": 2, "text": f"The {name} program"},
                   {"k": "p", "text": intro[0], "index": [name],
                    "notes": [[intro[0].find(" ", 50), pool.paragraph(40)]]},
                   {"k": "p", "text": intro[1]}]
        body = manual_blocks(sections, 3, max_items=35)
        section = None
        for b in body:  # each section's first paragraph goes into the index
            if b["k"] == "h":
                section = b["text"]
            elif b["k"] == "p" and section:
                b["index"] = [f"{name}, {section.lower()}"]
                section = None
            elif b["k"] == "code":
                b["lines"] = [line[:70] for line in b["lines"]]
        blocks += body
        if k == 1:
            pkgs = pool.packages(6, short=True)
            blocks.append({"k": "table", "head": 1, "align": ["l", "l", "r"], "caption": None,
                           "rows": [[{"t": "Package"}, {"t": "Version"}, {"t": "Installed size"}]]
                           + [[{"t": p[0]}, {"t": p[1]}, {"t": p[2]}] for p in pkgs]})
    number_headings(blocks, "decimal", top=2)
    blocks.append({"k": "index", "level": 2})
    return document(f"manual{n + 1}", CLASS, blocks)


def main(out_dir, count=2):
    for n in range(count):
        d = describe(n, Pool(f"manual-{n}"))
        texinfo.render(d, out_dir)


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
