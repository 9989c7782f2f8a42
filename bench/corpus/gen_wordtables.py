#!/usr/bin/python3
"""Word-processor documents with long tables: tables that run across pages
with their header rows repeated on each page, wrapping cells, a heading
right after a table. Printed by LibreOffice from the document itself and
from its DOCX export.

    gen_wordtables.py OUT_ROOT  (writes OUT_ROOT/wordtable)
"""
import os
import sys

import odf
from describe import Pool, document
from texts import debconf_questions

CLASS = "wordtable"


def package_rows(pool, n):
    head = [[{"t": "Package"}, {"t": "Version"}, {"t": "Installed KiB"}, {"t": "Summary"}]]
    return head + [[{"t": p[0]}, {"t": p[1]}, {"t": p[2]}, {"t": p[3]}] for p in pool.packages(n, short=True)]


def describe(n, pool):
    questions = debconf_questions()
    blocks = [{"k": "title", "text": f"Inventory of installed software, part {n + 1}"},
              {"k": "h", "level": 2, "text": "Scope"}]
    blocks += [{"k": "p", "text": t} for t in pool.paragraphs(2, 120)]
    blocks += [{"k": "h", "level": 2, "text": "Installed packages"}, {"k": "p", "text": pool.paragraph(80)},
               {"k": "table", "caption": "Installed packages and their sizes.", "head": 1,
                "align": ["l", "l", "r", "p0.5"], "rows": package_rows(pool, 45 + 10 * n)},
               {"k": "h", "level": 2, "text": "Configuration questions"},
               {"k": "p", "text": pool.paragraph(100)},
               {"k": "table", "caption": "Questions asked when the packages were configured.", "head": 2,
                "align": ["p0.6", "p0.4"],
                "rows": [[{"t": "Configuration", "cs": 2}], [{"t": "Question"}, {"t": "Answers"}]]
                + [[{"t": q}, {"t": ", ".join(c)}] for q, c in pool.rng.sample(questions, 14)]},
               {"k": "h", "level": 2, "text": "Remarks"}]
    blocks += [{"k": "p", "text": t} for t in pool.paragraphs(2, 120)]
    return document(f"wordtable{n + 1}", CLASS, blocks)


def main(out_dir, count=3):
    descs = [describe(n, Pool(f"wordtable-{n}")) for n in range(count)]
    odf.render_all(descs, out_dir, {"header": "Software inventory"}, ["lo-untagged", "lo-docx"])


if __name__ == "__main__":
    main(os.path.join(sys.argv[1], CLASS))
